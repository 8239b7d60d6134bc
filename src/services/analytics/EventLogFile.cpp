/*
 * Appends lines to a file through a memory buffer, and moves the full file aside when the next
 * line would pass the cap. size_ counts buffered bytes too, so the cap holds before they are
 * written.
 */
#include "services/analytics/EventLogFile.h"

#include <system_error>

namespace wf {

EventLogFile::EventLogFile(std::filesystem::path file, size_t capBytes) : file_(std::move(file)), cap_(capBytes) {}

EventLogFile::~EventLogFile() {
    WritePending();
    if (out_) std::fclose(out_);
}

std::filesystem::path EventLogFile::OlderFile() const {
    std::filesystem::path older = file_;
    older += ".1";
    return older;
}

bool EventLogFile::EnsureOpen() {
    if (out_) return true;
    if (failed_) return false;
    std::error_code ec;
    std::filesystem::create_directories(file_.parent_path(), ec);
    out_ = std::fopen(file_.c_str(), "ab");
    if (!out_) {
        failed_ = true;  // no log line: this runs off the main thread, and the game goes on
        return false;
    }
    size_ = static_cast<size_t>(std::filesystem::file_size(file_, ec));
    if (ec) size_ = 0;
    return true;
}

void EventLogFile::Rotate() {
    WritePending();
    if (out_) std::fclose(out_);
    out_ = nullptr;
    std::error_code ec;
    // Replaces an earlier older file. If the rename fails, the full file is removed instead, so
    // that logging can start afresh. size_ is read again when EnsureOpen reopens the file.
    std::filesystem::rename(file_, OlderFile(), ec);
    if (ec) std::filesystem::remove(file_, ec);
    failed_ = false;
}

void EventLogFile::Write(std::string_view line) {
    const size_t bytes = line.size() + 1;
    // An empty file is not rotated, so a line longer than the cap is still written.
    if (size_ > 0 && size_ + bytes > cap_) Rotate();
    if (!EnsureOpen()) return;
    pending_.append(line);
    pending_.push_back('\n');
    size_ += bytes;
    if (pending_.size() >= kPendingBytes) WritePending();
}

void EventLogFile::WritePending() {
    if (pending_.empty()) return;
    if (out_) {
        const size_t written = std::fwrite(pending_.data(), 1, pending_.size(), out_);
        size_ -= pending_.size() - written;  // what did not reach the file does not count
    }
    // Cleared even after a short write: those lines are lost, but the buffer cannot grow without
    // end.
    pending_.clear();
}

void EventLogFile::Flush() {
    WritePending();
    if (out_) std::fflush(out_);
}

}  // namespace wf
