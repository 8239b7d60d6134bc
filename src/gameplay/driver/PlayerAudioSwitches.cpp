/*
 * Builds three independent hooks that each fetch the service and its record afresh on every call.
 * Nothing is captured, so a hook never holds a record pointer that a later load or shutdown could
 * leave stale.
 */
#include "gameplay/driver/PlayerAudioSwitches.h"

#include "player/UserDataService.h"

namespace wf {

namespace {

// The loaded record, or nullptr; never creates the service.
const UserData* LoadedRecord() {
    UserDataService* users = UserDataService::GetInstance(false);
    return users ? users->UserData() : nullptr;
}

}  // namespace

AudioSettings PlayerAudioSwitches() {
    return {
        [] {
            const UserData* record = LoadedRecord();
            return !record || record->EnableMusic;
        },
        [] {
            const UserData* record = LoadedRecord();
            return !record || record->EnableSound;
        },
        [] {
            const UserData* record = LoadedRecord();
            return !record || record->EnableHaptic;
        },
    };
}

}  // namespace wf
