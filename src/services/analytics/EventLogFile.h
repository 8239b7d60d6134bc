#pragma once
// The local event log: one JSON object per line in a file of the data folder. When the file
// passes its cap it becomes the ".1" file (replacing the older one) and a new file begins, so the
// log never takes more than twice the cap. It never leaves the machine. The lines of a run of
// events go to the file together, at the run's end (Flush).

#include <cstdio>
#include <filesystem>
#include <string>
#include <string_view>

#include "services/analytics/EventSink.h"

namespace wf {

class EventLogFile : public EventSink {
  public:
    static constexpr size_t kDefaultCapBytes = 4u << 20;
    static constexpr const char* kFileName = "analytics_events.jsonl";
    // Lines gathered past this many bytes go to the file without waiting for the run's end.
    static constexpr size_t kPendingBytes = 256u << 10;

    explicit EventLogFile(std::filesystem::path file, size_t capBytes = kDefaultCapBytes);
    ~EventLogFile() override;
    void Write(std::string_view line) override;
    void Flush() override;

    const std::filesystem::path& file() const { return file_; }
    // The file the log rotates into.
    std::filesystem::path OlderFile() const;

  private:
    bool EnsureOpen();
    void Rotate();
    void WritePending();

    std::filesystem::path file_;
    size_t cap_;
    std::FILE* out_ = nullptr;
    size_t size_ = 0;  // the file's bytes, the pending lines included
    std::string pending_;  // lines not written yet
    bool failed_ = false;  // the folder cannot be written: stop trying until a rotation
};

}  // namespace wf
