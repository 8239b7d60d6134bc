/*
 * Plays schedules in this process or shares them among forked workers. Each worker plays its share
 * with its own copy of the player and sends the outcomes back, under their batch indices, through
 * its own pipe. The parent reads and reaps the workers in turn, then checks got, so that the batch
 * succeeds only when each schedule has its outcome.
 */
#include "tools/solve/ScheduleBatch.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>

#include "tools/solve/OutcomePipe.h"

namespace wf {

bool ScheduleBatch::PlayAll(const std::vector<Schedule>& schedules, std::vector<ScheduleOutcome>& outcomes,
                            std::string& error) {
    outcomes.assign(schedules.size(), {});
    // An empty batch gives 0 jobs and takes the path without workers.
    const size_t jobs = std::min(static_cast<size_t>(jobs_), schedules.size());
    if (jobs <= 1) {
        if (player_.PlayAll(schedules, outcomes)) return true;
        error = player_.error();
        return false;
    }
    // The rope ids are learnt here, before the workers copy this process.
    if (!player_.Prepare()) {
        error = player_.error();
        return false;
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
            for (const Worker& w : workers) close(w.fd);
            // Ten schedules over 3 jobs give 0 to 3, 3 to 6 and 6 to 10, the end excluded: no gap
            // and no overlap.
            const size_t from = schedules.size() * k / jobs, to = schedules.size() * (k + 1) / jobs;
            std::vector<Schedule> mine(schedules.begin() + static_cast<long>(from), schedules.begin() + static_cast<long>(to));
            std::vector<ScheduleOutcome> got;
            std::string text;
            if (player_.PlayAll(mine, got)) {
                for (size_t i = 0; i < got.size(); ++i) text += OutcomePipe::Line(from + i, got[i]);
            } else {
                text = OutcomePipe::ErrorLine(player_.error());
            }
            OutcomePipe::Send(fds[1], text);
            // _exit skips the exit handlers and static destructors copied from the parent.
            _exit(0);
        }
        // With this end left open, Receive would wait for an end of file that never comes.
        close(fds[1]);
        workers.push_back({pid, fds[0]});
    }
    std::vector<char> got(schedules.size(), 0);
    std::vector<size_t> received;
    bool ok = workers.size() == jobs;
    if (!ok) error = "could not start the solver's workers";
    for (const Worker& w : workers) {
        // Read before waitpid: a worker whose text overfills the pipe cannot exit until it is
        // read.
        if (!OutcomePipe::Receive(w.fd, outcomes, got, received, error)) ok = false;
        int status = 0;
        if (waitpid(w.pid, &status, 0) != w.pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
            ok = false;
            error = "a solver worker stopped before it finished";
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
