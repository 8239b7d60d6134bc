/*
 * Start takes the placed position into curPos; each frame Step advances it, wraps it at the
 * markers and writes it back.
 */
#include "gameplay/scenery/MovingBackGround.h"

#include "engine/core/Time.h"

namespace wf {

void MovingBackGround::Start() { curPos = transform().position(); }

void MovingBackGround::Update() { Step(Time::deltaTime()); }

void MovingBackGround::Step(float dt) {
    curPos.x += Direction.x * (Speed * dt);
    curPos.y += Direction.y * (Speed * dt);
    float half = Size.x / 2;
    Transform* left = Left.Get();
    Transform* right = Right.Get();
    if (left && right) {
        if (Direction.x > 0) {
            // With width 10 and markers at -8 and 8, x wraps past 13 and resumes at -13.
            if (right->position().x < curPos.x - half) curPos.x = left->position().x - half;
        } else if (left->position().x > curPos.x + half) {
            curPos.x = right->position().x + half;
        }
    }
    transform().SetPosition(curPos);
}

}  // namespace wf
