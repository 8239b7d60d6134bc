/*
 * Keeps a label in step with the coin balance while the component is enabled. OnEnable writes the
 * balance at once and subscribes; each balance message then starts a count, replacing one still
 * running.
 */
#include "screens/result/CoinUpdate.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/TypeRegistry.h"
#include "engine/ui/Text.h"
#include "player/UserDataService.h"

namespace wf {

void CoinUpdate::RegisterType() {
    TypeRegistry::Global().Register<CoinUpdate>("CoinUpdate").Field("txtCoin", &CoinUpdate::txtCoin);
}

void CoinUpdate::OnEnable() {
    UserDataService* users = UserDataService::Instance();
    Write(users ? users->CurrentCoin() : 0);
    if (subscribed_) return;
    Handle<CoinUpdate> self(this);
    subscription_ = MessageBus::Instance()->Subscribe(MessageBusType::UpdateCoinBalance, [self](const Message&) {
        if (CoinUpdate* c = self.Get()) c->OnBalance();
    });
    subscribed_ = true;
}

void CoinUpdate::OnDisable() {
    if (!subscribed_) return;
    if (MessageBus* bus = MessageBus::Instance()) bus->Unsubscribe(MessageBusType::UpdateCoinBalance, subscription_);
    subscribed_ = false;
}

void CoinUpdate::OnBalance() {
    UserDataService* users = UserDataService::Instance();
    if (!users || !users->UserData()) return;
    const int now = users->CurrentCoin();
    // With 110 coins now and a last change of 10 the count starts at 100. The wider type keeps the
    // subtraction from overflowing before the clamp brings it back into range.
    const long long before = static_cast<long long>(now) - users->UserData()->LastCoinAdd;
    // Two counts at once would write different numbers to the same label.
    if (counting_) StopCoroutine(counting_);
    counting_ = StartCoroutine(CountUp(static_cast<int>(std::clamp<long long>(before, 0, INT32_MAX)), now));
}

Routine CoinUpdate::CountUp(int from, int to) {
    for (float elapsed = 0; elapsed < CountSeconds; elapsed += Time::deltaTime()) {
        const float t = elapsed / CountSeconds;
        Write(static_cast<int>(std::lround(from + (static_cast<double>(to) - from) * t)));
        co_await NextFrame{};
    }
    // The loop ends before t reaches 1, so the exact balance is written here.
    Write(to);
    // Cleared so that OnBalance does not stop a routine that has already ended.
    counting_ = {};
}

void CoinUpdate::Write(int value) {
    shown_ = value;
    Text* label = txtCoin.Get();
    if (!label) label = gameObject().GetComponent<Text>();
    if (label) label->text = std::to_string(value);
}

}  // namespace wf
