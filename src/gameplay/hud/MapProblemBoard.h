#pragma once
// Shows on screen why a level cannot be played (a diagram that does not build, a missing
// template), so a level designer sees the problem without reading the log.

#include <string>
#include <vector>

#include "engine/core/Component.h"

namespace wf {

class Text;

class MapProblemBoard : public Component {
public:
    Handle<GameObject> Panel;
    Handle<Text> Message;

    // Opens the board with one paragraph per problem.
    void Show(const std::vector<std::string>& problems);
    void Clear();
    bool IsShowing() const;
    // The text shown; empty when closed.
    const std::string& Shown() const { return shown_; }

    void Start() override;

    static void RegisterType();

private:
    std::string shown_;
};

}  // namespace wf
