#include "engine/core/BackgroundThread.h"

#include <pthread.h>
#include <sched.h>

#include <cstring>

namespace wf {

void BecomeBackgroundThread(const char* name) {
    char shortName[16] = {};
    std::strncpy(shortName, name, sizeof shortName - 1);
    pthread_setname_np(pthread_self(), shortName);
    // Lowering a thread's class needs no rights; where it fails the thread keeps its place.
    sched_param none{};
    pthread_setschedparam(pthread_self(), SCHED_IDLE, &none);
}

}  // namespace wf
