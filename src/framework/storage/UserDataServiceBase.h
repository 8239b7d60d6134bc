#pragma once
// A singleton service that owns one stored record (TData, a UserDataBase) under "USER_DATA_PREF".
// The record is loaded once by Init, kept in memory and written back when a caller forces it,
// every 5 s of game time while it is marked dirty, and whenever the application is paused (focus
// lost, minimised, asked to quit), so nothing the player did is lost on close.
//
// Each forced save also refreshes a last good copy in a file of its own, so a damaged or emptied
// preference database costs at most the changes since the last forced save. A copy further along
// than the record being saved is moved aside first, never overwritten.

#include <functional>
#include <memory>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Routine.h"
#include "engine/core/Time.h"
#include "framework/core/SingletonMono.h"
#include "framework/storage/RecordRecovery.h"
#include "framework/storage/StorageDataBase.h"
#include "framework/storage/StorageSettings.h"

namespace wf {

template <class TData, class TService>
class UserDataServiceBase : public SingletonMono<TService> {
public:
    static constexpr const char* USER_DATA_PREF = "USER_DATA_PREF";

    // Loads the record (or builds a new one), then at the end of the frame marks the service
    // initialised. Start it as a routine or co_await it.
    Routine Init() {
        StorageSettings::Load();
        userData = LoadRecord();
        co_await EndOfFrame{};
        Log::Info("-----> Init! " + userData->ToJSonString());
        IsInited = true;
    }

    // The record; nullptr until Init has loaded it.
    TData* UserData() const { return userData.get(); }
    bool IsNewUser() const { return isNewUser; }

    // Writes the record when force or dirty; true when it reached the preference store's disk.
    // A write that did not reach disk keeps the record dirty, so the next check tries again.
    bool Save(bool force) {
        if (!userData || discarded || !(force || isDirty)) return false;
        isDirty = false;
        const bool stored = userData->SaveData(USER_DATA_PREF);
        Log::Info("-----> save! " + userData->ToJSonString());
        if (!stored) {
            isDirty = true;
            Log::Error(Str("The player record could not be written under \"", USER_DATA_PREF,
                           "\"; it stays in memory and will be written again"));
        }
        // After the database commit, so the file never runs ahead of what the database holds.
        if (force || !stored) {
            KeepCopyAsideWhenAhead();
            userData->SaveLastGood(USER_DATA_PREF);
        }
        return stored;
    }
    // Marks the record changed; the periodic check writes it.
    void SetDirty() { isDirty = true; }
    // The player's data was wiped: the record in memory is never written again, so quitting
    // (which saves) cannot bring it back.
    void Discard() { discarded = true; }

    // When true, the periodic saves wait (a level may be in its busiest frames).
    virtual bool GamePlayIsPlaying() const { return false; }

    bool IsInited = false;
    std::function<void()> OnUserDataChanged;  // never raised yet

protected:
    UserDataServiceBase() = default;

    // A new record with its built-in defaults.
    virtual std::unique_ptr<TData> CreateNewUserData() {
        isNewUser = true;
        return std::make_unique<TData>();
    }

    void Update() override {
        timer += Time::deltaTime();
        if (timer > saveInterval) {
            if (!GamePlayIsPlaying()) Save(false);
            totalTime += timer;
            timer = 0;
        }
    }
    void OnApplicationPause(bool paused) override {
        if (paused) Save(true);
    }
    void OnApplicationQuit() override { Save(true); }
    // A run that ends without a quit notice still keeps its last marked change.
    void OnDestroyed() override { Save(false); }

    std::unique_ptr<TData> userData;
    bool isDirty = false;
    bool discarded = false;
    float timer = 0;
    float saveInterval = 5;
    float totalTime = 0;
    bool isNewUser = false;
    int currentQuality = 0;
    float timeShowFullAds = 0;

private:
    // The stored record; if it is missing or cannot be read, an unreadable text is kept aside and
    // the last good copy is used, and only when that fails too is a new record built. A wipe of
    // the player's data (PlayerPrefsHelper::DeleteAll) removes the copies, so a player who meant
    // to start again does.
    std::unique_ptr<TData> LoadRecord() {
        bool storedRecordSeen = false;
        if (auto number = RecordRecovery::StoredNumber(USER_DATA_PREF)) {
            storedRecordSeen = true;
            RecordRecovery::KeepUnreadable(USER_DATA_PREF, *number,
                                           {Str("it is stored as the number ", *number, ", not as text")});
        } else if (auto text = RecordRecovery::StoredText(USER_DATA_PREF)) {
            storedRecordSeen = true;
            auto parsed = StorageDataBase::Parse<TData>(*text);
            if (parsed.record) {
                if (!parsed.problems.empty())
                    RecordRecovery::KeepUnreadable(USER_DATA_PREF, *text, parsed.problems);
                return std::move(parsed.record);
            }
            RecordRecovery::KeepUnreadable(USER_DATA_PREF, *text, {parsed.error});
        }
        if (auto copy = StorageDataBase::ReadLastGood(USER_DATA_PREF)) {
            auto parsed = StorageDataBase::Parse<TData>(*copy);
            if (parsed.record) {
                RecordRecovery::ReportRestored(USER_DATA_PREF, storedRecordSeen);
                // Back into the database at once, so the copy is not the only place it lives.
                parsed.record->SaveData(USER_DATA_PREF);
                return std::move(parsed.record);
            }
            RecordRecovery::ReportBadCopy(USER_DATA_PREF, parsed.error);
        }
        if (storedRecordSeen) {
            Log::Error(Str("No readable copy of \"", USER_DATA_PREF, "\" is left; the player starts a new record"));
            return std::make_unique<TData>();
        }
        return CreateNewUserData();
    }

    // The copy may be the only place some progress still lives (a record rolled back, or started
    // afresh while the copy could not be read): such a copy is moved aside instead of replaced.
    void KeepCopyAsideWhenAhead() {
        auto copy = StorageDataBase::ReadLastGood(USER_DATA_PREF);
        if (!copy) return;
        auto parsed = StorageDataBase::Parse<TData>(*copy);
        if (!parsed.record) {
            RecordRecovery::KeepCopyAside(USER_DATA_PREF, "is unreadable");
        } else if (parsed.record->Progress() > userData->Progress()) {
            RecordRecovery::KeepCopyAside(USER_DATA_PREF, Str("holds more progress (", parsed.record->Progress(),
                                                              ") than the record being saved (",
                                                              userData->Progress(), ")"));
        }
    }
};

}  // namespace wf
