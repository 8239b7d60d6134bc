#pragma once
// The tutorial as the rope cutter sees it on every press: which tutorial maps exist, and the two
// things a press may do to the open tutorial screen. The tutorial table and screen sit above the
// puzzle; the gameplay side registers itself with Set(). With none registered a press does not
// touch the tutorial.

#include <string>
#include <vector>

namespace wf {

class CutterTutorial {
public:
    // One tutorial map: shown over that level's sub-level.
    struct Entry {
        int Level = 0;
        int SubLevel = 0;
        std::string Id;
    };

    virtual ~CutterTutorial() = default;

    // The registered tutorial, or nullptr. The caller of Set keeps it alive.
    static CutterTutorial* Current();
    static void Set(CutterTutorial* tutorial);

    // The tutorial maps in table order.
    virtual std::vector<Entry> Entries() const = 0;
    // Moves the open tutorial screen on by one step; nothing when none is open.
    virtual void Advance() = 0;
    // Hides the tutorial screen.
    virtual void Hide() = 0;
};

}  // namespace wf
