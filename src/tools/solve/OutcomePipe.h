#pragma once
// Outcomes sent from a forked process back to the one that forked it, through a pipe: one line
// "INDEX OUTCOME" per schedule, or "E WHY" when the forked process could not play.

#include <string>
#include <vector>

#include "tools/solve/ScheduleOutcome.h"

namespace wf {

class OutcomePipe {
public:
    static std::string Line(size_t index, const ScheduleOutcome& o);
    static std::string ErrorLine(const std::string& why);
    // Writes all of the text, and closes the pipe.
    static void Send(int fd, const std::string& text);
    // Reads what the other end sent until it closed, into outcomes (marking got, and listing in
    // received the indices that came); false with error set when an error line or a bad line came.
    static bool Receive(int fd, std::vector<ScheduleOutcome>& outcomes, std::vector<char>& got,
                        std::vector<size_t>& received, std::string& error);
};

}  // namespace wf
