/*
 * Carries outcomes over a pipe as lines of text. The sender builds its lines with Line or
 * ErrorLine and hands them to Send; Receive takes in the whole text before it parses a line. Both
 * close the descriptor they are given.
 */
#include "tools/solve/OutcomePipe.h"

#include <unistd.h>

#include <sstream>

namespace wf {

std::string OutcomePipe::Line(size_t index, const ScheduleOutcome& o) { return std::to_string(index) + " " + o.Encode() + "\n"; }

std::string OutcomePipe::ErrorLine(const std::string& why) { return "E " + why + "\n"; }

void OutcomePipe::Send(int fd, const std::string& text) {
    const char* p = text.data();
    size_t left = text.size();
    while (left > 0) {
        // write may take only part of the text, so the loop goes on from where it stopped.
        ssize_t n = write(fd, p, left);
        if (n <= 0) break;
        p += n;
        left -= static_cast<size_t>(n);
    }
    close(fd);
}

bool OutcomePipe::Receive(int fd, std::vector<ScheduleOutcome>& outcomes, std::vector<char>& got,
                          std::vector<size_t>& received, std::string& error) {
    std::string text;
    char buf[4096];
    // Ends when no write end is open any more: the caller must have closed its own copy first.
    for (ssize_t n; (n = read(fd, buf, sizeof buf)) > 0;) text.append(buf, static_cast<size_t>(n));
    close(fd);
    bool ok = true;
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);) {
        if (line.starts_with("E ")) {
            ok = false;
            error = line.substr(2);
            continue;
        }
        size_t space = line.find(' ');
        // A line without a space gets an index past the end, which the test below refuses.
        size_t i = space == std::string::npos ? outcomes.size() : std::stoul(line.substr(0, space));
        if (i >= outcomes.size() || !ScheduleOutcome::Decode(line.substr(space + 1), outcomes[i])) {
            ok = false;
            error = "a forked play sent back a line that does not read";
            continue;
        }
        got[i] = 1;
        received.push_back(i);
    }
    return ok;
}

}  // namespace wf
