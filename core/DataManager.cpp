/*
 * Moves the saved record between the preference store and memory, and works out the time away and
 * what it earned. A load fills Player_Data, then gives the pool and the XP their parts, and raises
 * OnLoaded last. A save runs the other way: money, XP and pool state are gathered into
 * Player_Data, OnSaving listeners add theirs, and the text is written. Text that can't be used is
 * copied to a spare key, because the next save writes over Save_Key. CalculateOfflineGains reads
 * minutesOffline, so CalculateOfflineTime has to run before it.
 */
#include "core/DataManager.h"
#include "core/AnalyticsEvents.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "core/ConsumableManager.h"
#include "core/GameManager.h"
#include "core/PlayerDataJson.h"
#include "core/ReviewPromptDelay.h"
#include "engine/core/World.h"
#include "engine/platform/DateTime.h"
#include "engine/platform/Log.h"
#include "engine/platform/Platform.h"

namespace game {
namespace {

// A reference set on the manager wins over a search of the world. Either way the result can be
// null, so callers check it.
PoolRecord* poolOf(const eng::Ref<PoolRecord>& set, const eng::World& world) {
    return set ? set.get() : world.findObjectOfType<PoolRecord>();
}

}  // namespace

void DataManager::onCreate() {
    LoadData();
}

void DataManager::onStart() {
    TutorialStart();
}

void DataManager::onApplicationFocus(bool focused) {
    // A process that the system ends in the background may get no quit call, so losing focus is a
    // save point too.
    if (!focused) SaveData();
}

void DataManager::onApplicationQuit() {
    SaveData();
}

void DataManager::LoadData() {
    eng::PreferenceStore& prefs = eng::Platform::get().prefs();
    // All state of an earlier load is dropped first. An empty keptCopyKey_ lets this load keep its
    // own copy, and an empty loadedText_ means there is no text to keep.
    Player_Data = PlayerData{};
    loadedText_.clear();
    keptCopyKey_.clear();
    bool loaded = false;
    switch (prefs.kindOf(Save_Key)) {
        case eng::PreferenceKind::Absent:
            break;
        case eng::PreferenceKind::String: {
            loadedText_ = prefs.getString(Save_Key);
            // The reader reports damage in two ways: no record at all when the text does not
            // parse, or a record plus a count of values it put back to defaults. The second still
            // counts as loaded, so progress survives a few bad values.
            int valuesReset = 0;
            if (std::optional<PlayerData> parsed = PlayerDataJson::Read(loadedText_, valuesReset)) {
                Player_Data = std::move(*parsed);
                loaded = true;
                if (valuesReset > 0)
                    KeepLoadedRecordAside(std::to_string(valuesReset) +
                                          " value(s) could not be used and start from their defaults");
            } else {
                eng::Log::error("The saved game under '" + Save_Key + "' could not be read (" +
                                std::to_string(loadedText_.size()) + " characters); starting a fresh game.");
                KeepAside(loadedText_, "it does not parse as a record");
            }
            break;
        }
        default: {
            // A number or an object where the text of the record belongs: no record, but nothing to lose.
            const std::string text = prefs.textOf(Save_Key);
            eng::Log::error("The saved game under '" + Save_Key + "' is not the text of a record (" +
                            std::to_string(text.size()) + " characters of JSON); starting a fresh game.");
            KeepAside(text, "it was not the text of a record");
            break;
        }
    }
    PoolRecord* pool = poolOf(itemsManager, world());
    // Runs for an absent key as well as for unusable text. The chains are reset before the pool
    // loads below, so the pool starts from the fresh state.
    if (!loaded) {
        Player_Data.cleanMoney = 0;
        if (pool) pool->ResetChains();
    }
    // The pool receives the addresses of these two members, so Player_Data must already hold its
    // final content here; replacing it after this call would leave the pool loaded from other
    // data.
    if (pool) pool->Load(&Player_Data.itemTypeData, &Player_Data.poolData);
    // The levels reached come back with the XP, without their rewards a second time.
    if (GameManager* game = gameManager ? gameManager.get() : GameManager::Instance())
        game->RestorePlayerXP(Player_Data.playerXP);
    // Raised last so that listeners find the pool loaded and the level restored.
    OnLoaded();
}

void DataManager::KeepLoadedRecordAside(std::string_view why) {
    if (loadedText_.empty()) return;
    // One copy is enough, since each request during a load concerns the same loadedText_. If
    // LoadData already kept it because two values were reset, a later complaint about the pool
    // only adds a log line.
    if (!keptCopyKey_.empty()) {
        eng::Log::warning("The saved game also had this changed to load: " + std::string(why) +
                          "; its text is already kept under '" + keptCopyKey_ + "'");
        return;
    }
    KeepAside(loadedText_, why);
}

// Tries baseKey, then baseKey_2 up to baseKey_10, and takes the first one not in use. With the
// bare key and _2 taken, the text goes to _3. An empty result means that nothing was written.
std::string DataManager::StoreCopy(const char* baseKey, const std::string& text) {
    eng::PreferenceStore& prefs = eng::Platform::get().prefs();
    for (int n = 1; n <= kMaxDamagedCopies; ++n) {
        std::string key = baseKey;
        if (n > 1) key += "_" + std::to_string(n);
        if (prefs.hasKey(key)) continue;
        // Never lose a record: the copy reaches disk before the first save can replace the original.
        prefs.setString(key, text);
        prefs.save();
        return key;
    }
    return {};
}

// keptCopyKey_ is set only on success. After a failed attempt it stays empty, so a later
// KeepLoadedRecordAside tries again instead of pointing to a copy that does not exist.
bool DataManager::KeepAside(const std::string& text, std::string_view why) {
    if (std::string key = StoreCopy(kDamagedKey, text); !key.empty()) {
        keptCopyKey_ = std::move(key);
        eng::Log::error("The saved game's text, as it was, is kept under '" + keptCopyKey_ + "' (" +
                        std::string(why) + ").");
        return true;
    }
    eng::Log::error("The saved game's text could not be kept aside (" + std::string(why) + "): all " +
                    std::to_string(kMaxDamagedCopies) + " copies under '" + kDamagedKey +
                    "...' are taken; remove some from the preferences file to keep the next ones.");
    return false;
}

void DataManager::SaveData() {
    // Time away is counted from this stamp, so it is renewed at each save and not just on
    // quitting.
    Player_Data.lastLogin = eng::formatLocalDateTime(eng::Platform::get().clock().now());
    // With no money manager the record keeps the amounts it already holds, rather than having them
    // overwritten with zeros. The XP below follows the same rule.
    if (ConsumableManager* money = ConsumableManager::Instance()) {
        Player_Data.cleanMoney = money->cleanMoney.value;
        Player_Data.dirtyMoney = money->dirtyMoney.value;
        Player_Data.diamond = money->diamond.value;
    }
    GameManager* game = gameManager ? gameManager.get() : GameManager::Instance();
    if (game) Player_Data.playerXP = game->currentPlayerXP;
    UpdateData();
    // Listeners get the record after the pool has written its part and before Store turns it into
    // text; anything they add later would miss this save.
    OnSaving(Player_Data);
    Store();
}

void DataManager::UpdateData() {
    if (PoolRecord* pool = poolOf(itemsManager, world())) pool->UpdateData(Player_Data);
}

void DataManager::Store() {
    eng::PreferenceStore& prefs = eng::Platform::get().prefs();
    prefs.setString(Save_Key, PlayerDataJson::Write(Player_Data));
    // The owner is checked before the writer is called, since the writer may use an owner that is
    // gone. Without a live owner the text already under kAreasKey stays as it is. Both texts are
    // set before the single save call below.
    if (areasOwner && areasWriter) prefs.setString(kAreasKey, areasWriter());
    prefs.save();
}

void DataManager::SetAreasWriter(eng::Component* owner, std::function<std::string()> write) {
    areasOwner = owner;
    // A null owner also drops the old function, so nothing it captured is kept alive.
    areasWriter = owner ? std::move(write) : std::function<std::string()>{};
}

std::optional<std::string> DataManager::StoredAreas() const {
    const eng::PreferenceStore& prefs = eng::Platform::get().prefs();
    // Asking for the key first tells a record that was never stored apart from one stored as empty
    // text.
    if (!prefs.hasKey(kAreasKey)) return std::nullopt;
    return prefs.getString(kAreasKey);
}

void DataManager::SetAsideAreas(const std::string& reason) {
    eng::PreferenceStore& prefs = eng::Platform::get().prefs();
    // The copy must come before deleteKey, which removes the original text.
    const std::string key = StoreCopy(kDamagedAreasKey, prefs.getString(kAreasKey));
    eng::Log::error("The production record under '" + std::string(kAreasKey) + "' is not used: " + reason +
                    ". The areas start as the scene places them; " +
                    (key.empty() ? "its text could not be kept aside: all " + std::to_string(kMaxDamagedCopies) +
                                       " copies under '" + kDamagedAreasKey + "...' are taken."
                                 : "the text is kept under '" + key + "'."));
    prefs.deleteKey(kAreasKey);
    prefs.save();
}

void DataManager::ClearAreasData() {
    eng::PreferenceStore& prefs = eng::Platform::get().prefs();
    prefs.deleteKey(kAreasKey);
    prefs.save();
}

// Steps are recorded by name, not by number, and only in memory until the next write. Repeats are
// not filtered: a step completed twice is listed and reported twice, which does not change what
// HasCompletedTutorial answers.
void DataManager::CompleteTutorial(TutorialStepName stepCompleted) {
    const std::string_view name = TutorialStepNameText(stepCompleted);
    if (name.empty()) {
        eng::Log::warning("CompleteTutorial: step " + std::to_string(static_cast<int>(stepCompleted)) +
                          " is not a tutorial step; nothing recorded");
        return;
    }
    Player_Data.completedTutorials.emplace_back(name);
    if (AnalyticsEvents* analytics = AnalyticsEvents::Instance()) {
        analytics->FireDesignAnalyticsEvent("Tutorial:" + std::string(name), 1);
        analytics->FireProgressionAnalyticsEvent(ProgressionStatus::Complete, "Tutorial " + std::string(name),
                                                 "", -1);
    }
}

bool DataManager::HasCompletedTutorial(TutorialStepName stepToCheck) const {
    const std::string_view name = TutorialStepNameText(stepToCheck);
    // A value without a name can't have been recorded, because CompleteTutorial refuses it.
    if (name.empty()) return false;
    const auto& done = Player_Data.completedTutorials;
    return std::find(done.begin(), done.end(), name) != done.end();
}

// Each path sets minutesOffline before raising TimeOffline once, so a listener may call
// CalculateOfflineGains straight away.
void DataManager::CalculateOfflineTime() {
    const std::string& lastLogin = Player_Data.lastLogin;
    if (lastLogin.empty()) {
        minutesOffline = 0;
        TimeOffline(0.0);
        return;
    }
    const std::optional<eng::TimePoint> then = eng::parseLocalDateTime(lastLogin);
    if (!then) {
        eng::Log::warning("The saved last login '" + lastLogin +
                          "' is not a date and time; counting no time away");
        minutesOffline = 0;
        TimeOffline(0.0);
        return;
    }
    double away = eng::secondsBetween(*then, eng::Platform::get().clock().now());
    // A clock set back would otherwise give negative time away.
    if (!(away > 0)) away = 0;
    // Only whole minutes count towards gains, while the event carries the full seconds: 3599
    // seconds away gives 59 minutes and raises 3599. The limit below matters because converting a
    // double beyond int range is undefined.
    const double minutes = std::trunc(away / 60.0);
    minutesOffline = minutes >= double(std::numeric_limits<int>::max()) ? std::numeric_limits<int>::max()
                                                                        : static_cast<int>(minutes);
    eng::Log::info("Minutes offline: " + std::to_string(minutesOffline));
    TimeOffline(away);
}

// Nothing is paid out or cleared here, so asking twice gives the same amount until minutesOffline
// changes.
int DataManager::CalculateOfflineGains(int unlockedAreaAmount) {
    const int gains = minutesOffline > 0 ? OfflineGainsFor(minutesOffline, unlockedAreaAmount) : 0;
    if (gains <= 0 || !HasCompletedTutorial(TutorialStepName::Removed)) return 0;
    eng::Log::info("Money Earned: " + std::to_string(gains));
    return gains;
}

// Being static, it sees only its parameters; minutesOffline here is the argument, not the member.
// 90 minutes with 3 areas give 90 x 3 x 2 = 540. Float holds whole numbers exactly only up to
// 16777216, so larger results may be slightly rounded.
int DataManager::OfflineGainsFor(int minutesOffline, int unlockedAreaAmount) {
    const float gains = static_cast<float>(minutesOffline) * static_cast<float>(unlockedAreaAmount) * 2.0f;
    // Clamped before converting: an out-of-range float to int conversion is undefined.
    constexpr float lo = -2147483648.0f;
    constexpr float hi = 2147483520.0f;  // the largest float below 2^31
    if (std::isnan(gains)) return 0;
    // 2000000000 minutes with 5 areas come to about 2e10, which is cut to 2147483520.
    return static_cast<int>(std::clamp(gains, lo, hi));
}

// Only the members listed are cut back; XP, diamonds and completed tutorials stay. It calls Store
// and not SaveData, which would copy the money manager's amounts over these zeros and stamp a new
// lastLogin. With lastLogin empty, CalculateOfflineTime reports no time away.
void DataManager::PrestigeReset() {
    Player_Data.cleanMoney = 0;
    Player_Data.dirtyMoney = 0;
    Player_Data.lastLogin.clear();
    Player_Data.boostData = FlyingBoostData{};
    Player_Data.upgradableInfos.clear();
    Player_Data.offlineTimeLevel = 0;
    Player_Data.builderSpeedLevel = 0;
    Store();
}

void DataManager::ShowReviewPrompt() {
    eng::Log::info("Show Review Prompt");
    // The flag is only read here, so a call leaves the record unchanged at this point.
    if (!Player_Data.reviewPromptShown) ReviewPromptDelay::Begin(world());
}

void DataManager::ToggleHaptics() {
    // Changes memory only; the choice reaches disk with the next write of the record.
    Player_Data.hapticsOn = !Player_Data.hapticsOn;
}

}  // namespace game
