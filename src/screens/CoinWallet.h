#pragma once
// Coin changes made by the screens: each one reaches the record, is announced on the message bus
// as UpdateCoinBalance (so every coin counter recounts) and is saved at once.

#include <string>

namespace wf {

class CoinWallet {
public:
    // Adds coins (nothing for coins <= 0).
    static void Pay(int coins);
    // Takes price coins when the player holds that many; otherwise spends nothing, logs why
    // (naming what) and answers false.
    [[nodiscard]] static bool Spend(int price, const std::string& what);
    // The balance now (0 without a record).
    static int Balance();
};

}  // namespace wf
