/*
 * Draws the missions and turns presses into claims. A row and its mission point at each other:
 * progress reaches the row through UpdateUI, and a press goes through Claim to the mission's
 * ReceiveReward, which calls back into Animate. Afterwards the MissionManager refreshes the
 * notification icon and the claim-all button. The popup and its opening button also follow the
 * tutorial step Removed, which can move on with Show or Claim, hold back Hide and keep the opening
 * button hidden.
 */
#include "ui/MissionPopup.h"

#include <string>

#include "core/Haptic.h"
#include "core/NumberFormatter.h"
#include "core/DataManager.h"
#include "engine/tween/Tweens.h"
#include "production/ProductionTypes.h"
#include "ui/ButtonLook.h"
#include "ui/Mission.h"
#include "ui/MissionManager.h"
#include "ui/XPBar.h"

namespace game {
namespace {

std::string replaceAll(std::string text, const std::string& what, const std::string& with) {
    // The search resumes behind the inserted text, so a replacement that contains the searched
    // text is not replaced again.
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + with.size()))
        text.replace(at, what.size(), with);
    return text;
}

void setActive(const eng::Ref<eng::SceneObject>& o, bool on) {
    if (eng::SceneObject* s = o.get()) s->setActive(on);
}

// The stars earned: every claimed level, and the last one too once complete.
int starsEarned(const Mission& m) { return m.missionLevel + (m.missionComplete ? 1 : 0); }

}  // namespace

void MissionButton::onCreate() {
    if (button) click_ = button->onClick.subscribe([this] { Claim(); });
}

// Links both directions and draws at once, so the mission must already have its MissionSO and
// restored values.
void MissionButton::Setup(Mission& _mission) {
    myMission = &_mission;
    _mission.myMissionButton = this;
    UpdateUI();
}

void MissionButton::UpdateUI() {
    const Mission* m = myMission;
    if (!m || !m->missionSO) return;
    const MissionSO& so = *m->missionSO;
    if (eng::Text* t = title.get()) t->text = so.missionName;
    if (eng::Text* t = description.get())
        t->text = replaceAll(so.description, "{0}", NumberFormatter::FormatValue(std::int64_t(m->Target())));
    const std::string reward = std::to_string(m->Reward()) + " XP";
    if (eng::Text* t = rewardAmount.get()) t->text = reward;
    if (eng::Text* t = rewardAmount2.get()) t->text = reward;
    if (eng::Image* i = icon.get(); i && !so.icon.name.empty()) i->sprite = so.icon.name;
    const float rate = m->CompletionRate();
    if (eng::Slider* bar = progressBar.get()) bar->setValue(rate);
    if (eng::Button* b = button.get()) SetButtonLook(*b, rate >= 1 && !m->missionComplete);
    setActive(lockedReward, rate < 1);
    // Shows one background per level and fills the earned ones. With three levels, backgrounds 0
    // to 2 show; at level 1, only star 0 is lit.
    for (size_t i = 0; i < startBackground.size(); ++i) setActive(startBackground[i], int(i) <= m->GetMaxLevel());
    for (size_t i = 0; i < stars.size(); ++i) setActive(stars[i], int(i) < starsEarned(*m));
    setActive(maxed, m->missionComplete);
}

void MissionButton::Claim() {
    Mission* m = myMission;
    // A complete mission can still pass this test, since its progress value stays at the target;
    // ReceiveReward then pays nothing.
    if (!m || m->CompletionRate() < 1) return;
    if (ProductionHooks::StepIsRemoved()) ProductionHooks::ChangeStep();
    m->ReceiveReward();
    UpdateUI();
    if (MissionManager* manager = MissionManager::Instance()) manager->HasRewardAvailable();
}

// Pops the star just earned, so it must run after the level has changed. Claiming level 0 makes
// missionLevel 1 and picks star 0. Claiming the last of three levels leaves missionLevel at 2 but
// sets missionComplete, so three stars are earned and star 2 is picked. Without such a star the
// row is just redrawn.
void MissionButton::Animate() {
    const Mission* m = myMission;
    if (!m) return;
    const int star = starsEarned(*m) - 1;
    if (star < 0 || star >= int(stars.size()) || !stars[size_t(star)]) {
        UpdateUI();
        return;
    }
    eng::Transform& t = stars[size_t(star)]->transform();
    // Stops a pop still running on this star, which would otherwise compete with the new one over
    // the scale.
    eng::tw::killTweensOf(t);
    t.setLocalScale(eng::Vec3::zero());
    t.object().setActive(true);
    // The row may be gone when a tween ends, so the callbacks hold a Ref and look the row and star
    // up again instead of using the captured this.
    eng::Ref<MissionButton> self(this);
    eng::tw::scale(t, kStarPopScale, kStarPopSeconds).onComplete([self, star] {
        MissionButton* row = self.get();
        if (!row || star >= int(row->stars.size()) || !row->stars[size_t(star)]) return;
        eng::tw::scale(row->stars[size_t(star)]->transform(), 1.0f, kStarPopSeconds)
            .ease(eng::Ease::OutBack)
            .onComplete([self] {
                if (MissionButton* r = self.get()) r->UpdateUI();
            });
    });
}

void MissionPopup::CreateButtons(int index, Mission& mission) {
    if (index < 0 || index >= int(missionButtons.size())) return;
    if (MissionButton* row = missionButtons[size_t(index)].get()) row->Setup(mission);
}

// The scan ends at the first missing or unbound row, so it relies on rows being filled from the
// front. Unlike the row's own claim test, it leaves out complete missions.
void MissionPopup::ToggleClaimAll() {
    eng::Button* all = claimAll.get();
    if (!all) return;
    bool waiting = false;
    for (const auto& ref : missionButtons) {
        const MissionButton* row = ref.get();
        if (!row || !row->myMission) break;
        if (row->myMission->CompletionRate() >= 1 && !row->myMission->missionComplete) {
            waiting = true;
            break;
        }
    }
    SetButtonLook(*all, waiting);
}

// Each press claims at most one level per row. With targets 10 and 50 and a value of 60, the first
// press pays level 0, and the button stays lit for the second.
void MissionPopup::ClaimAll() {
    for (const auto& ref : missionButtons)
        if (MissionButton* row = ref.get()) row->Claim();
    ToggleClaimAll();
}

void MissionPopup::Show() {
    if (ProductionHooks::StepIsRemoved()) ProductionHooks::ChangeStep();
    if (Popup* p = popup.get()) p->Show();
    if (XPBar* bar = xPBar ? xPBar.get() : XPBar::Instance()) bar->UpdateUI();
    PlayHaptic(eng::HapticKind::MediumImpact);
}

void MissionPopup::Hide() {
    // While this step runs the popup refuses to close.
    if (ProductionHooks::StepIsRemoved()) return;
    if (MissionManager* manager = MissionManager::Instance()) manager->HasRewardAvailable();
    if (Popup* p = popup.get()) p->Hide();
}

void MissionNotification::ToggleNotification(bool active) {
    if (eng::Image* i = icon.get()) i->setEnabled(active);
}

bool MissionNotification::shown() const {
    const eng::Image* i = icon.get();
    return i && i->enabled();
}

// A player who has done the step Removed finds the button at every start; before that the tutorial shows it.
void OpenMissionPopupButton::onStart() {
    const DataManager* data = DataManager::Instance();
    // Hides first because Active(true) may refuse, and a refusal leaves the button as it was.
    Active(false);
    if (data && data->HasCompletedTutorial(TutorialStepName::Removed)) Active(true);
}

void OpenMissionPopupButton::Active(bool _active) {
    eng::CanvasGroup* group = canvasGroup.get();
    if (!group) return;
    if (_active) {
        const DataManager* data = DataManager::Instance();
        const bool removedDone = data && data->HasCompletedTutorial(TutorialStepName::Removed);
        // A refused show returns before touching the group. Past this point the object is
        // activated again as well, since hiding switches off the whole object and not just its
        // alpha.
        if (!removedDone && !ProductionHooks::StepIsRemoved()) return;
        group->object().setActive(true);
        group->alpha = 1;
        group->blocksRaycasts = true;
    } else {
        group->object().setActive(false);
        group->alpha = 0;
        group->blocksRaycasts = false;
    }
}

}  // namespace game
