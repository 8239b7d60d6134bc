#include "tools/solve/ScheduleBatch.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <sstream>

namespace wf {
namespace {

void WriteAll(int fd, const std::string& text) {
    const char* p = text.data();
    size_t left = text.size();
    while (left > 0) {
        ssize_t n = write(fd, p, left);
        if (n <= 0) return;
        p += n;
        left -= static_cast<size_t>(n);
    }
}

std::string ReadAll(int fd) {
    std::string text;
    char buf[4096];
    for (ssize_t n; (n = read(fd, buf, sizeof buf)) > 0;) text.append(buf, static_cast<size_t>(n));
    return text;
}

}  // namespace

std::string ScheduleBatch::Encode(const ScheduleOutcome& o) {
    std::ostringstream s;
    s << static_cast<int>(o.verdict) << ' ' << o.moot << ' ' << o.restDigest << ' ' << o.endSeconds << ' '
      << o.cutBySwipe.size();
    for (auto& c : o.cutBySwipe) {
        s << ' ' << c.size();
        for (int r : c) s << ' ' << r;
    }
    s << ' ' << o.whole.size();
    for (int r : o.whole) s << ' ' << r;
    s << ' ' << o.moments.size();
    // Moments lie on the 0.01 s grid: sent as whole hundredths, they come back bit for bit.
    for (float m : o.moments) s << ' ' << static_cast<long>(m * 100.0f + 0.5f);
    return s.str();
}

bool ScheduleBatch::Decode(const std::string& line, ScheduleOutcome& o) {
    std::istringstream s(line);
    o = {};
    int verdict = 0;
    size_t count = 0;
    if (!(s >> verdict >> o.moot >> o.restDigest >> o.endSeconds >> count)) return false;
    o.verdict = static_cast<PlayVerdict>(verdict);
    o.cutBySwipe.resize(count);
    for (auto& c : o.cutBySwipe) {
        size_t k = 0;
        if (!(s >> k)) return false;
        c.resize(k);
        for (int& r : c)
            if (!(s >> r)) return false;
    }
    if (!(s >> count)) return false;
    o.whole.resize(count);
    for (int& r : o.whole)
        if (!(s >> r)) return false;
    if (!(s >> count)) return false;
    for (size_t i = 0; i < count; ++i) {
        long hundredths = 0;
        if (!(s >> hundredths)) return false;
        o.moments.push_back(static_cast<float>(hundredths) / 100.0f);
    }
    return true;
}

bool ScheduleBatch::PlayAll(const std::vector<Schedule>& schedules, std::vector<ScheduleOutcome>& outcomes,
                            std::string& error) {
    outcomes.assign(schedules.size(), {});
    const size_t jobs = std::min(static_cast<size_t>(jobs_), schedules.size());
    if (jobs <= 1) {
        for (size_t i = 0; i < schedules.size(); ++i)
            if (!player_.Play(schedules[i], outcomes[i])) {
                error = player_.error();
                return false;
            }
        return true;
    }
    // The first play in this process learns the rope ids before the workers copy it.
    if (player_.ropeIds().empty()) {
        if (!player_.Play(schedules[0], outcomes[0])) {
            error = player_.error();
            return false;
        }
    }
    std::fflush(nullptr);
    struct Worker {
        pid_t pid;
        int fd;
    };
    std::vector<Worker> workers;
    for (size_t k = 0; k < jobs; ++k) {
        int fds[2];
        if (pipe(fds) != 0) break;
        pid_t pid = fork();
        if (pid < 0) {
            close(fds[0]);
            close(fds[1]);
            break;
        }
        if (pid == 0) {
            close(fds[0]);
            std::string text;
            for (size_t i = k; i < schedules.size(); i += jobs) {
                ScheduleOutcome o;
                if (!player_.Play(schedules[i], o)) {
                    text += "E " + player_.error() + "\n";
                    break;
                }
                text += std::to_string(i) + " " + Encode(o) + "\n";
            }
            WriteAll(fds[1], text);
            close(fds[1]);
            _exit(0);
        }
        close(fds[1]);
        workers.push_back({pid, fds[0]});
    }
    std::vector<char> got(schedules.size(), 0);
    bool ok = !workers.empty();
    for (const Worker& w : workers) {
        std::istringstream lines(ReadAll(w.fd));
        close(w.fd);
        int status = 0;
        waitpid(w.pid, &status, 0);
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
            ok = false;
            error = "a solver worker stopped before it finished";
        }
        for (std::string line; std::getline(lines, line);) {
            if (line.starts_with("E ")) {
                ok = false;
                error = line.substr(2);
                continue;
            }
            size_t space = line.find(' ');
            size_t i = std::stoul(line.substr(0, space));
            if (i < schedules.size() && Decode(line.substr(space + 1), outcomes[i])) got[i] = 1;
        }
    }
    if (!ok) return false;
    for (char g : got)
        if (!g) {
            error = "a solver worker sent back less than it played";
            return false;
        }
    return true;
}

}  // namespace wf
