/*
 * Keeps the balances and a sliding log of dirty-money earnings. The load event copies the saved
 * balances in, and increments come back through this class's own OnIncrement subscription, which
 * logs them. The fixed update adds periodic income and trims the log, from which the rate is
 * averaged.
 */
#include "core/ConsumableManager.h"

#include "core/DataManager.h"
#include "engine/core/Engine.h"

namespace game {

Consumable& ConsumableManager::GetConsumable(ConsumableType type) {
    switch (type) {
        case ConsumableType::DirtyMoney:
            return dirtyMoney;
        case ConsumableType::Diamond:
            return diamond;
        default:
            return cleanMoney;
    }
}

float ConsumableManager::DirtyMoneyIntoClean(float _value, float _percentage) {
    // Tested here as well because Consume refuses silently, and clean money would then be credited
    // for nothing. With enough, 200 at 50 percent gives 100.
    if (_value > dirtyMoney.value) return 0;
    dirtyMoney.Consume(_value);
    const float cleaned = _value * _percentage / 100.0f;
    cleanMoney.Increment(cleaned);
    if (cleaned > 0) OnMoneyCleaned(cleaned);
    return cleaned;
}

void ConsumableManager::onCreate() {
    loaded = DataManager::OnLoaded.subscribe([this] { Setup(); });
    earned_ = OnIncrement.subscribe([this](ConsumableType type, float amount) {
        if (collecting_ || type != ConsumableType::DirtyMoney || !(amount > 0)) return;
        dirtyEarned_.push_back({eng::Engine::current().time().time(), amount});
    });
}

void ConsumableManager::CreditCollected(ConsumableType type, float amount) {
    // The OnIncrement handler in onCreate sees this flag while Increment runs and skips the log.
    collecting_ = true;
    GetConsumable(type).Increment(amount);
    collecting_ = false;
}

float ConsumableManager::DirtyMoneyTotalRate() const {
    if (!(rateWindowSeconds > 0)) return 0;
    const float since = eng::Engine::current().time().time() - rateWindowSeconds;
    float sum = 0;
    // Age is tested again because the log is trimmed only on ticks. With a 5 second window, 50
    // earned gives 10 per second.
    for (const Earning& e : dirtyEarned_)
        if (e.time > since) sum += e.amount;
    return sum / rateWindowSeconds;
}

void ConsumableManager::onFixedUpdate() {
    const float now = eng::Engine::current().time().time();
    if (!(now > lastAmountOfSeconds + secondsToWait)) return;
    // Fires even with nothing to add: the money texts and buy buttons refresh on it.
    dirtyMoney.Increment(canIncreaseDirtyMoney ? dirtyMoneyTotalRate : 0.0f);
    // Set to now and not advanced by one period, so a long gap yields a single tick and no
    // backlog.
    lastAmountOfSeconds = now;
    while (!dirtyEarned_.empty() && dirtyEarned_.front().time <= now - rateWindowSeconds) dirtyEarned_.pop_front();
}

void ConsumableManager::Setup() {
    DataManager* data = DataManager::Instance();
    if (!data) return;
    // Plain assignment: restoring is not a change the interface should hear about.
    dirtyMoney.value = data->Player_Data.dirtyMoney;
    cleanMoney.value = data->Player_Data.cleanMoney;
    diamond.value = data->Player_Data.diamond;
}

}  // namespace game
