/*
 * Keeps runs of lines oldest first, numbering lines on arrival so that a batch copied out earlier
 * can be dropped later by number, even if the bound has removed part of it meanwhile.
 */
#include "services/analytics/EventLineQueue.h"

#include <algorithm>

namespace wf {

size_t EventLineQueue::Push(Run&& run, size_t bound) {
    if (run.empty()) return 0;
    run.number_ = next_ - run.first_;
    next_ += run.size();
    size_ += run.size();
    runs_.push_back(std::move(run));
    const size_t over = size_ > bound ? size_ - bound : 0;
    DropOldest(over);
    return over;
}

void EventLineQueue::DropOldest(size_t n) {
    while (n > 0 && !runs_.empty()) {
        Run& front = runs_.front();
        const size_t gone = std::min(n, front.size());
        front.first_ += gone;
        size_ -= gone;
        n -= gone;
        if (front.empty()) runs_.pop_front();
    }
}

void EventLineQueue::DropBefore(uint64_t number) {
    while (!runs_.empty()) {
        const Run& front = runs_.front();
        const uint64_t oldest = front.number_ + front.first_;
        if (oldest >= number) return;
        // If a batch ended before number 500 and the oldest line left is 200, 300 lines go, run by
        // run.
        DropOldest(static_cast<size_t>(std::min<uint64_t>(number - oldest, front.size())));
    }
}

// next_ keeps counting, so a later DropBefore for a batch taken earlier cannot hit new lines.
void EventLineQueue::clear() {
    runs_.clear();
    size_ = 0;
}

uint64_t EventLineQueue::Batch(size_t n, std::string& body) const {
    body = "[";
    uint64_t pastLast = runs_.empty() ? next_ : runs_.front().number_ + runs_.front().first_;
    bool first = true;
    for (auto run = runs_.begin(); n > 0 && run != runs_.end(); ++run) {
        const size_t take = std::min(n, run->size());
        // Skips the comma after the last dropped line. With text {},{}, the ends are 2 and 5; when
        // first_ is 1, the range is 3 to 5.
        const size_t from = run->first_ == 0 ? 0 : run->ends_[run->first_ - 1] + 1;
        const size_t to = run->ends_[run->first_ + take - 1];
        if (!first) body.push_back(',');
        first = false;
        body.append(run->text_, from, to - from);
        pastLast = run->number_ + run->first_ + take;
        n -= take;
    }
    body.push_back(']');
    return pastLast;
}

}  // namespace wf
