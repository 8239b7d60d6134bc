#pragma once
// The collector's queue: the JSON lines of events, numbered in the order they came. Lines come
// and go in runs (a run of events is one text with the ends of its lines), so queuing a line
// copies its bytes and nothing else, and a batch is taken as a few ranges of text.

#include <cstdint>
#include <deque>
#include <string>
#include <string_view>
#include <vector>

namespace wf {

class EventLineQueue {
  public:
    // Lines gathered to be queued together.
    class Run {
      public:
        void Add(std::string_view line) {
            text_.append(line);
            ends_.push_back(text_.size());
            text_.push_back(',');  // the separator of a batch's array
        }
        size_t size() const { return ends_.size() - first_; }
        // Room for a run like this one, so that the next is not regrown line by line.
        void ReserveLike(const Run& other) {
            text_.reserve(other.text_.size());
            ends_.reserve(other.ends_.size());
        }
        bool empty() const { return size() == 0; }

      private:
        friend class EventLineQueue;
        std::string text_;
        std::vector<size_t> ends_;  // where each line ends in text_
        size_t first_ = 0;          // the lines before it are gone
        uint64_t number_ = 0;       // the number of the run's line 0
    };

    size_t size() const { return size_; }
    bool empty() const { return size_ == 0; }
    // Queues run's lines after the others; past bound lines, the oldest go. Answers how many went.
    size_t Push(Run&& run, size_t bound);
    void DropOldest(size_t n);
    // Drops every line numbered below number.
    void DropBefore(uint64_t number);
    void clear();
    // The n oldest lines as a JSON array in body; answers the number just past the last of them.
    uint64_t Batch(size_t n, std::string& body) const;

  private:
    std::deque<Run> runs_;
    size_t size_ = 0;
    uint64_t next_ = 0;
};

}  // namespace wf
