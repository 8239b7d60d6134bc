#pragma once
// A screen manager whose every screen only takes note: a driver test sees which screens were
// asked for, with what, in order, and which are showing, without any screen being built.

#include <algorithm>
#include <memory>
#include <vector>

#include "engine/core/GameObject.h"
#include "framework/screen/GUIHandlerBase.h"
#include "framework/screen/GUIManager.h"
#include "framework/screen/GUIName.h"

namespace wf::test {

class ScreenRecorder {
public:
    struct Request {
        int screen = 0;
        GUIParameter parameter;
    };

    // Makes the manager, one noting handler per screen number.
    ScreenRecorder() : log_(std::make_shared<Log>()) {
        GameObject* go = GameObject::Create("GUIManager");
        auto* manager = go->AddComponent<GUIManager>();
        manager->listHandler.resize(GUIName::Count);
        for (int i = 0; i < GUIName::Count; ++i) {
            auto* h = GameObject::Create("Screen" + std::to_string(i), &go->transform())->AddComponent<Noting>();
            h->screen = i;
            h->log = log_;
            manager->listHandler[static_cast<size_t>(i)].Reset(h);
        }
    }

    const std::vector<Request>& requests() const { return log_->requests; }
    int CountOf(int screen) const {
        return static_cast<int>(std::count_if(log_->requests.begin(), log_->requests.end(),
                                              [screen](const Request& r) { return r.screen == screen; }));
    }
    bool IsShowed(int screen) const { return GUIManager::Instance()->IsShowed(screen); }
    // The screen asked for last that is still showing, or -1.
    int Showing() const {
        for (auto it = log_->requests.rbegin(); it != log_->requests.rend(); ++it)
            if (IsShowed(it->screen)) return it->screen;
        return -1;
    }

private:
    struct Log {
        std::vector<Request> requests;
    };
    class Noting : public GUIHandlerBase {
    public:
        bool Show(const GUIParameter& parameter) override {
            log->requests.push_back({screen, parameter});
            status = GUIStatus::Showed;
            return true;
        }
        void Hide(const GUIParameter&) override { status = GUIStatus::Hidden; }
        int screen = 0;
        std::shared_ptr<Log> log;
    };
    std::shared_ptr<Log> log_;
};

}  // namespace wf::test
