/*
 * Static coin operations over the one user record: each call looks the record up anew, and a
 * change is applied, saved, then announced.
 */
#include "screens/CoinWallet.h"

#include "engine/core/Log.h"
#include "framework/core/Message.h"
#include "framework/core/MessageBus.h"
#include "player/UserDataService.h"

namespace wf {
namespace {
void Announce() { MessageBus::Annouce(Message(MessageBusType::UpdateCoinBalance)); }
}  // namespace

int CoinWallet::Balance() {
    UserDataService* users = UserDataService::Instance();
    return users ? users->CurrentCoin() : 0;
}

void CoinWallet::Pay(int coins) {
    UserDataService* users = UserDataService::Instance();
    if (!users || coins <= 0) return;
    // Listeners to the announcement read a balance that is already changed and handed to Save, so
    // the announcement stays last.
    users->PlusCoin(coins);
    users->Save(true);
    Announce();
}

bool CoinWallet::Spend(int price, const std::string& what) {
    UserDataService* users = UserDataService::Instance();
    if (!users) return false;
    // A negative price would pass the balance check below, since 0 < -5 is false, and reach
    // MinusCoin.
    if (price < 0) {
        Log::Error(Str(what, ": a price of ", price, " coins is not a price; nothing is spent"));
        return false;
    }
    // Holding exactly the price is enough: 100 coins pay for 100 and leave 0.
    if (users->CurrentCoin() < price) {
        Log::Warning(Str(what, ": ", price, " coins needed, ", users->CurrentCoin(), " held; nothing is spent"));
        return false;
    }
    users->MinusCoin(price);
    users->Save(true);
    Announce();
    return true;
}

}  // namespace wf
