// The classes the game's content files may name. A new asset or component class joins here with one line.
#include "core/ApplicationSetup.h"
#include "core/AudioManager.h"
#include "core/AudioMixerSO.h"
#include "core/ConsumableManager.h"
#include "core/CurveSO.h"
#include "core/DataManager.h"
#include "core/GainsSO.h"
#include "core/GameManager.h"
#include "core/Library.h"
#include "core/LoadingScreen.h"
#include "core/Quit.h"
#include "core/SoundBinding.h"
#include "core/SoundRecipesSO.h"
#include "core/TweenableElement.h"
#include "engine/content/Assets.h"
#include "engine/content/ContentTypes.h"
#include "engine/content/EngineComponents.h"
#include "merge/Balloon.h"
#include "merge/BalloonPoolManager.h"
#include "merge/ItemButton.h"
#include "merge/ItemCategory.h"
#include "merge/ItemEvolutionSO.h"
#include "merge/ItemTemplate.h"
#include "merge/ItemsManager.h"
#include "merge/Pool.h"
#include "merge/Shop.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "production/AddNewSpotButton.h"
#include "production/Area.h"
#include "production/AreaInfo.h"
#include "production/AreaManager.h"
#include "production/BuilderUpgradeButton.h"
#include "production/BuyAreaButton.h"
#include "production/CharacterVisuals.h"
#include "production/Elevator.h"
#include "production/Floor.h"
#include "production/FacilityCollider.h"
#include "production/FacilityKinds.h"
#include "production/GhostSpot.h"
#include "production/Line.h"
#include "production/ProductionManager.h"
#include "production/Resource.h"
#include "production/SwitchFloorButton.h"
#include "production/ProductionProps.h"
#include "production/WorkSpotKinds.h"
#include "production/WorkSpotsValues.h"
#include "production/WorkerKinds.h"
#include "progression/Upgradable.h"
#include "progression/UpgradesSO.h"
#include "merge/Stack.h"
#include "merge/StackGroup.h"
#include "merge/StackManager.h"
#include "services/AdMediationSetup.h"
#include "services/AnalyticsManager.h"
#include "services/AnalyticsSdkSetup.h"
#include "services/ReviewPrompt.h"
#include "services/SocialSdkManager.h"
#include "services/VeltoAnalyticsManager.h"
#include "train/LevelController.h"
#include "train/LevelEndFigures.h"
#include "train/LevelEndScreen.h"
#include "train/LevelListSO.h"
#include "train/PassengerLean.h"
#include "train/PassengersAnimation.h"
#include "train/PassengersFixedPos.h"
#include "train/SlopeEndTrigger.h"
#include "train/TrainAnimation.h"
#include "train/TrainGravityChecker.h"
#include "train/TrainMovement.h"
#include "train/TrainSkinChanger.h"
#include "train/TrainSuspension.h"
#include "train/TrainVfx.h"
#include "train/TravelDistaceMeter.h"
#include "train/UI_TrainController.h"
#include "ui/CanvasManager.h"
#include "core/PlayerDataSO.h"
#include "progression/MissionSO.h"
#include "progression/PerksSO.h"
#include "ui/BoostManager.h"
#include "ui/HideDuringRun.h"
#include "ui/MissionManager.h"
#include "ui/MissionPopup.h"
#include "ui/OfflineGains.h"
#include "ui/PerkButton.h"
#include "ui/PerksManager.h"
#include "ui/PrestigeSystem.h"
#include "ui/XPBar.h"
#include "widgets/Popup.h"
#include "production/FacilityUpgrades_Screen.h"
#include "progression/BarController.h"
#include "progression/UpgradeButton.h"
#include "ui/BuyNewPyramid.h"
#include "ui/Tab.h"
#include "ui/TabManager.h"
#include "ui/UpgradesManager.h"
#include "widgets/CameraController.h"
#include "widgets/Confetti.h"
#include "widgets/FeedbackText.h"
#include "widgets/FeedbackTextManager.h"
#include "widgets/ResizeUIWorld.h"
#include "widgets/UIChecker.h"
#include "services/AdMediationSetup.h"
#include "services/AnalyticsManager.h"
#include "services/AnalyticsSdkSetup.h"
#include "services/ReviewPrompt.h"
#include "services/SocialSdkManager.h"
#include "services/VeltoAnalyticsManager.h"
#include "merge/MergeFinger.h"
#include "tutorial/TutorialManager.h"
#include "tutorial/TutorialStep.h"
#include "widgets/DialogueBox.h"
#include "widgets/Finger.h"
#include "widgets/Highlighter.h"
#include "widgets/MainCharacter.h"
#include "widgets/MainCharacterManager.h"

namespace game {

// The core managers keep their designer fields as plain members.
template <class V>
void contentFields(V& v, GameManager& g) {
    // Each call pairs the key used in content with the member it stands for. An optional third
    // argument, seen in the overloads further down, states a rule for the value; none of these
    // fields has one. V is a template parameter, so the same list serves any visitor that can be
    // called this way. The key is a plain string: renaming the member leaves it as it is, while
    // editing the string changes what content has to write.
    v("divideQualityLevelBy", g.divideQualityLevelBy);
    v("minUpgradesToAppReview", g.minUpgradesToAppReview);
    v("upgradable", g.upgradable);
    v("isFocusOnPool", g.isFocusOnPool);
    v("gainsSO", g.gainsSO);
    v("playerDataSO", g.playerDataSO);
}

// An unqualified call that passes a game class finds its overload through argument-dependent
// lookup, which searches the namespace of the argument's type. An overload moved out of namespace
// game would no longer be found that way.
template <class V>
void contentFields(V& v, ConsumableManager& c) {
    v("dirtyMoneyTotalRate", c.dirtyMoneyTotalRate);
    // The bound rules out zero and negative waits: 0 and -1 fall below 0.001, while 0.5 passes.
    // LoadingScreen's waitTime has a bound of 0 instead, so there no wait at all is a legal value.
    v("secondsToWait", c.secondsToWait, eng::AtLeast{0.001});
    v("canIncreaseDirtyMoney", c.canIncreaseDirtyMoney);
}

template <class V>
void contentFields(V& v, DataManager& d) {
    v("gameManager", d.gameManager);
    v("itemsManager", d.itemsManager);
    // The key is the one field of this class that must not be empty. The two manager fields above
    // carry no such rule, so this list does not guarantee that they are set.
    v("Save_Key", d.Save_Key, eng::NotEmpty{});
}

template <class V>
void contentFields(V& v, Library& l) {
    // No entry of this list is marked NotEmpty, so a color, button or effect missing from the
    // content is not ruled out here. Code that reads Library cannot take this list as proof that a
    // field was filled.
    v("greyColor", l.greyColor);
    v("greenColor", l.greenColor);
    v("greenButton", l.greenButton);
    v("greyButton", l.greyButton);
    v("fire", l.fire);
    v("coin", l.coin);
    v("finger", l.finger);
    v("itemBounce", l.itemBounce);
}

// Quit has no fields to offer, but the empty overload still gives a generic contentFields call
// something to match. The parameters are unnamed because neither is used.
template <class V>
void contentFields(V&, Quit&) {}

template <class V>
void contentFields(V& v, ApplicationSetup& a) {
    v("canvas", a.canvas);
    // Of the three fields only the camera is required. The canvas may stay empty as far as this
    // list goes, and camPosMultiplier accepts any number, zero and negative ones included.
    v("mainCamera", a.mainCamera, eng::NotEmpty{});
    v("camPosMultiplier", a.camPosMultiplier);
}

template <class V>
void contentFields(V& v, TweenableElement& e) {
    // The transform is the only required part. An element may come without an image, without a
    // label or without both, so code that animates one has to allow for either being empty.
    v("trans", e.trans, eng::NotEmpty{});
    v("image", e.image);
    v("textLabel", e.textLabel);
    v("rotation", e.rotation);
}

template <class V>
void contentFields(V& v, LoadingScreen& s) {
    v("canvasGroup", s.canvasGroup, eng::NotEmpty{});
    // This list may be empty, while the canvas group and the container around it must be set. A
    // loading screen with nothing to tween is therefore valid content.
    v("tweenableElements", s.tweenableElements);
    v("container", s.container, eng::NotEmpty{});
    v("waitTime", s.waitTime, eng::AtLeast{0});
}

}  // namespace game

// The engine asks the application for the classes its content may name.
const eng::ContentTypes& eng::ContentTypes::game() {
    // The lambda fills the table on the first call of game(), and the static keeps it for later
    // ones. C++ makes this initialisation thread-safe, so simultaneous first calls still produce a
    // single table; an exception from the lambda would leave it unset and the next call would try
    // again. Since the result is const, every registration has to happen inside the lambda.
    static const eng::ContentTypes types = [] {
        using namespace game;
        // The using-directive above means the namespace although this member function is also
        // called game, because such a directive looks up namespace names only. It lets the lines
        // below name the classes without a prefix.
        eng::ContentTypes t;
        // The engine's classes come from this call. Headers such as Button.h and Text.h are
        // included above, yet no line below registers a Button or a Text.
        eng::addEngineComponents(t);
        // Assets go through addAsset and components through addComponent, so a class has to join
        // by the right one. The SO ending is no guide to which: ItemTemplate, WorkSpotsValues and
        // AreaInfo are assets without it. Three more assets are added further down, beside the
        // systems of the long game.
        t.addAsset<CurveSO>("CurveSO");
        t.addAsset<GainsSO>("GainsSO");
        t.addAsset<ItemEvolutionSO>("ItemEvolutionSO");
        t.addAsset<ItemTemplate>("ItemTemplate");
        t.addAsset<UpgradesSO>("UpgradesSO");
        t.addAsset<LevelListSO>("LevelListSO");
        t.addAsset<WorkSpotsValues>("WorkSpotsValues");
        t.addAsset<AreaInfo>("AreaInfo");
        t.addAsset<CharacterVisualSO>("CharacterVisualSO");
        t.addAsset<AudioMixerSO>("AudioMixerSO");
        t.addAsset<SoundRecipesSO>("SoundRecipesSO");

        // The string is the name that content uses, and the type in angle brackets is the class
        // behind it. In every line of this table the two are spelled alike, but nothing in the
        // language ties them together: renaming a class in C++ leaves the string behind, and
        // changing the string cuts off content that still has the old name.
        t.addComponent<GameManager>("GameManager");
        t.addComponent<ConsumableManager>("ConsumableManager");
        t.addComponent<DataManager>("DataManager");
        t.addComponent<Library>("Library");
        t.addComponent<Quit>("Quit");
        t.addComponent<ApplicationSetup>("ApplicationSetup");
        t.addComponent<LoadingScreen>("LoadingScreen");
        t.addComponent<AudioManager>("AudioManager");
        t.addComponent<SoundBinding>("SoundBinding");

        t.addComponent<AnalyticsManager>("AnalyticsManager");
        t.addComponent<AnalyticsSdkSetup>("AnalyticsSdkSetup");
        t.addComponent<VeltoAnalyticsManager>("VeltoAnalyticsManager");
        t.addComponent<SocialSdkManager>("SocialSdkManager");
        t.addComponent<AdMediationSetup>("AdMediationSetup");
        t.addComponent<ReviewPrompt>("ReviewPrompt");

        t.addComponent<ItemsManager>("ItemsManager");
        t.addComponent<Pool>("Pool");
        t.addComponent<Shop>("Shop");
        t.addComponent<ItemCategory>("ItemCategory");
        t.addComponent<ItemButton>("ItemButton");
        t.addComponent<BalloonPoolManager>("BalloonPoolManager");
        t.addComponent<Balloon>("Balloon");

        t.addComponent<CameraController>("CameraController");
        t.addComponent<FeedbackTextManager>("FeedbackTextManager");
        t.addComponent<FeedbackText>("FeedbackText");
        t.addComponent<UIChecker>("UIChecker");
        t.addComponent<CanvasManager>("CanvasManager");
        // An action pairs a name with a pointer to a member function. The class in angle brackets
        // says whose action it is, and here each action follows the addComponent line of its own
        // class. The pointer is checked by the compiler, so removing or renaming PlayButton()
        // breaks the build, while a wrong string would compile.
        t.addAction<CanvasManager>("PlayButton", &CanvasManager::PlayButton);
        t.addAction<CanvasManager>("Switch", &CanvasManager::Switch);

        t.addComponent<StackManager>("StackManager");
        t.addComponent<StackGroup>("StackGroup");
        t.addComponent<Stack>("Stack");
        t.addComponent<TrainMovement>("TrainMovement");
        t.addComponent<TrainGravityChecker>("TrainGravityChecker");
        t.addComponent<TrainSuspension>("TrainSuspension");
        t.addComponent<TrainAnimation>("TrainAnimation");
        t.addComponent<PassengersAnimation>("PassengersAnimation");
        t.addComponent<PassengersFixedPos>("PassengersFixedPos");
        t.addComponent<PassengerLean>("PassengerLean");
        t.addComponent<TrainVfx>("TrainVfx");
        t.addComponent<TrainSkinChanger>("TrainSkinChanger");
        t.addComponent<LevelController>("LevelController");
        t.addComponent<SlopeEndTrigger>("SlopeEndTrigger");
        t.addComponent<UI_TrainController>("UI_TrainController");
        // Header, class and string share this spelling, so content has to use exactly the same
        // letters.
        t.addComponent<TravelDistaceMeter>("TravelDistaceMeter");
        t.addComponent<LevelEndScreen>("LevelEndScreen");
        t.addAction<LevelEndScreen>("Continue", &LevelEndScreen::Continue);
        t.addComponent<LevelEndFigures>("LevelEndFigures");
        t.addComponent<Confetti>("Confetti");

        t.addComponent<ProductionManager>("ProductionManager");
        t.addComponent<AreaManager>("AreaManager");
        // AreaBuilder has no header of its own name in the include list, and neither do many
        // facility, spot and worker classes below, MinerFacility and SaltWorker among them. They
        // arrive through headers that declare several classes, so searching for a file named after
        // the class will not find them.
        t.addComponent<AreaBuilder>("AreaBuilder");
        t.addComponent<Area>("Area");
        t.addComponent<BuyAreaButton>("BuyAreaButton");
        t.addComponent<StartBuildingButton>("StartBuildingButton");
        // The general Facility and the specialised kinds after it each have an entry under their
        // own name. The same pattern returns with Worker, Line and UpgradeButton, so registering
        // the general class does not give its variants a name.
        t.addComponent<Facility>("Facility");
        t.addComponent<ResourceSpawnFacility>("ResourceSpawnFacility");
        t.addComponent<SpecialResourceSpawnFacility>("SpecialResourceSpawnFacility");
        t.addComponent<ResourceDeliveryFacility>("ResourceDeliveryFacility");
        t.addComponent<FinalFacility>("FinalFacility");
        t.addComponent<StorageFacility>("StorageFacility");
        t.addComponent<MoneyFacility>("MoneyFacility");
        t.addComponent<MinerFacility>("MinerFacility");
        t.addComponent<ElevatorFacility>("ElevatorFacility");
        t.addComponent<FacilityCollider>("FacilityCollider");
        t.addComponent<GhostSpot>("GhostSpot");
        t.addComponent<ResourceSpawner>("ResourceSpawner");
        t.addComponent<VIPResourceSpawner>("VIPResourceSpawner");
        t.addComponent<ResourceDeliverySpot>("ResourceDeliverySpot");
        t.addComponent<OrgansSpot>("OrgansSpot");
        t.addComponent<SaltSpot>("SaltSpot");
        t.addComponent<WrapSpot>("WrapSpot");
        t.addComponent<FinalSpot>("FinalSpot");
        t.addComponent<OneCycle_WorkSpot>("OneCycle_WorkSpot");
        t.addComponent<EndCycleSpot>("EndCycleSpot");
        t.addComponent<BuilderSpot>("BuilderSpot");
        t.addComponent<ElevatorSpot>("ElevatorSpot");
        t.addComponent<StorageSpot>("StorageSpot");
        t.addComponent<MoneySpot>("MoneySpot");
        t.addComponent<NegotiationSpot>("NegotiationSpot");
        t.addComponent<MoneyLaundrySpot>("MoneyLaundrySpot");
        t.addComponent<Worker>("Worker");
        t.addComponent<SpawnWorker>("SpawnWorker");
        t.addComponent<SpecialSpawnWorker>("SpecialSpawnWorker");
        t.addComponent<VIPSpawnWorker>("VIPSpawnWorker");
        t.addComponent<DeliveryWorker>("DeliveryWorker");
        t.addComponent<OrgansWorker>("OrgansWorker");
        t.addComponent<SaltWorker>("SaltWorker");
        t.addComponent<MummyWorker>("MummyWorker");
        t.addComponent<EndCycleWorker>("EndCycleWorker");
        t.addComponent<MoneyWorker>("MoneyWorker");
        t.addComponent<StorageWorker>("StorageWorker");
        t.addComponent<OneCycle_Worker>("OneCycle_Worker");
        // Word order and underscores vary between related classes: Worker_Builder stands beside
        // BuilderSpot, and OneCycle_Worker beside EndCycleWorker. The strings follow the class
        // names exactly, so a name cannot be worked out from its neighbour.
        t.addComponent<Worker_Builder>("Worker_Builder");
        t.addComponent<Point>("Point");
        t.addComponent<Waypoints>("Waypoints");
        t.addComponent<Line>("Line");
        t.addComponent<DeliveryLine>("DeliveryLine");
        t.addComponent<SpecialDeliveryLine>("SpecialDeliveryLine");
        t.addComponent<ElevatorLine>("ElevatorLine");
        t.addComponent<ElevatorPoint>("ElevatorPoint");
        // floors and the elevator
        t.addComponent<FloorManager>("FloorManager");
        t.addComponent<Floor>("Floor");
        t.addComponent<ElevatorManager>("ElevatorManager");
        t.addComponent<ChangeElevatorLevel>("ChangeElevatorLevel");
        t.addComponent<SwitchFloorButton>("SwitchFloorButton");
        t.addComponent<FinalResourceForm>("FinalResourceForm");
        t.addComponent<ClickResource>("ClickResource");
        t.addComponent<Character>("Character");

        t.addComponent<TutorialManager>("TutorialManager");
        t.addAction<TutorialManager>("TapToContinue", &TutorialManager::TapToContinue);
        t.addComponent<TutorialStep>("TutorialStep");
        t.addComponent<MainCharacter>("MainCharacter");
        t.addComponent<MainCharacter_Center>("MainCharacter_Center");
        t.addComponent<MainCharacter_Bottom>("MainCharacter_Bottom");
        t.addComponent<MainCharacterManager>("MainCharacterManager");
        t.addComponent<Finger>("Finger");
        t.addComponent<DialogueBox>("DialogueBox");
        t.addComponent<Highlighter>("Highlighter");
        t.addComponent<MergeFinger>("MergeFinger");

        // The long game: levels, missions, perks, the ascension, boosts and the offline offer.
        t.addAsset<PlayerDataSO>("PlayerDataSO");
        // These assets come after components that may refer to them; GameManager, for one, has a
        // playerDataSO field. Callers of game() receive the table only once the lambda has
        // finished, so they never see it with the components in and these assets still absent.
        t.addAsset<MissionSO>("MissionSO");
        t.addAsset<PerksSO>("PerksSO");
        t.addComponent<Popup>("Popup");
        t.addComponent<XPBar>("XPBar");
        t.addComponent<MissionManager>("MissionManager");
        t.addComponent<MissionButton>("MissionButton");
        t.addAction<MissionButton>("Claim", &MissionButton::Claim);
        t.addComponent<MissionPopup>("MissionPopup");
        // Show and Hide are not unique names: PerksManager registers both as well, and several
        // other popups register a Hide. An action is therefore identified by its class and its
        // name together, and adding a Hide to another class does not clash with this one.
        t.addAction<MissionPopup>("Show", &MissionPopup::Show);
        t.addAction<MissionPopup>("Hide", &MissionPopup::Hide);
        t.addAction<MissionPopup>("ClaimAll", &MissionPopup::ClaimAll);
        t.addComponent<MissionNotification>("MissionNotification");
        t.addComponent<OpenMissionPopupButton>("OpenMissionPopupButton");
        t.addComponent<HideDuringRun>("HideDuringRun");
        t.addComponent<PerksManager>("PerksManager");
        t.addAction<PerksManager>("Show", &PerksManager::Show);
        t.addAction<PerksManager>("Hide", &PerksManager::Hide);
        // Buying a perk and ascending are actions of the manager, not of PerkButton, which is
        // registered below without any action. Content that triggers either has to address the
        // PerksManager.
        t.addAction<PerksManager>("BuyPerk", &PerksManager::BuyPerk);
        t.addAction<PerksManager>("Prestige", &PerksManager::Prestige);
        t.addAction<PerksManager>("ShowNextRunInfosPopup", &PerksManager::ShowNextRunInfosPopup);
        t.addComponent<PerkButton>("PerkButton");
        t.addComponent<ParentPerkButton>("ParentPerkButton");
        t.addComponent<PerkInfosToBuyScreen>("PerkInfosToBuyScreen");
        t.addComponent<PrestigeSystem>("PrestigeSystem");
        t.addComponent<ScreenAfterReset>("ScreenAfterReset");
        t.addAction<ScreenAfterReset>("CloseAnimation", &ScreenAfterReset::CloseAnimation);
        t.addComponent<NextRunInfosPopup>("NextRunInfosPopup");
        t.addAction<NextRunInfosPopup>("Hide", &NextRunInfosPopup::Hide);
        t.addComponent<BoostManager>("BoostManager");
        t.addComponent<BoostSpawnPoint>("BoostSpawnPoint");
        t.addComponent<FlyingBoost>("FlyingBoost");
        t.addComponent<FlyingBoostPopup>("FlyingBoostPopup");
        t.addAction<FlyingBoostPopup>("Hide", &FlyingBoostPopup::Hide);
        t.addAction<FlyingBoostPopup>("WatchRv", &FlyingBoostPopup::WatchRv);
        t.addComponent<FakeRvPopup>("FakeRvPopup");
        t.addAction<FakeRvPopup>("Hide", &FakeRvPopup::Hide);
        t.addComponent<BoostFeedback>("BoostFeedback");
        t.addComponent<OfflineGains>("OfflineGains");
        t.addAction<OfflineGains>("CloseAnimation", &OfflineGains::CloseAnimation);
        // The upgrade pages, the tab strip and the purchase popups.
        t.addComponent<Upgradable>("Upgradable");
        t.addComponent<BarController>("BarController");
        t.addComponent<UpgradeButton>("UpgradeButton");
        t.addComponent<Storage_UpgradeButton>("Storage_UpgradeButton");
        t.addComponent<Mafia_UpgradeButton>("Mafia_UpgradeButton");
        t.addComponent<FacilityUpgrades_Screen>("FacilityUpgrades_Screen");
        t.addComponent<AddNewSpotButton>("AddNewSpotButton");
        t.addComponent<ResizeUIWorld>("ResizeUIWorld");
        // The classes from here to Temple have no headers of their own names in the include list;
        // they too come in through shared ones.
        t.addComponent<BrokenMachine>("BrokenMachine");
        t.addComponent<TapToFinishWork>("TapToFinishWork");
        t.addComponent<ProcessProgress>("ProcessProgress");
        t.addComponent<FullStorageWarning>("FullStorageWarning");
        t.addComponent<MoneyLayers>("MoneyLayers");
        t.addComponent<PyramidLayers>("PyramidLayers");
        t.addComponent<PyramidTop>("PyramidTop");
        t.addComponent<Temple>("Temple");
        t.addAction<Temple>("Press", &Temple::Press);
        t.addComponent<BuilderUpgradeButton>("BuilderUpgradeButton");
        t.addComponent<UpgradesManager>("UpgradesManager");
        t.addComponent<Tab>("Tab");
        // Tab offers two separate entry points, and the names differ only in their ending. Content
        // that picks OnClick where OnClickGlobal was meant is still valid by this table, so a
        // mix-up shows only in behaviour.
        t.addAction<Tab>("OnClick", &Tab::OnClick);
        t.addAction<Tab>("OnClickGlobal", &Tab::OnClickGlobal);
        t.addComponent<TabManager>("TabManager");
        t.addComponent<BuyNewPyramid>("BuyNewPyramid");
        t.addAction<BuyNewPyramid>("On_Click", &BuyNewPyramid::On_Click);
        t.addAction<BuyNewPyramid>("ClosePopup", &BuyNewPyramid::ClosePopup);
        return t;
    }();
    // Callers share this one object and must not hold the reference past program exit, because
    // unlike the asset store below it is an ordinary static that is destroyed then.
    return types;
}


// The first call creates the store and later calls return the same one by reference, so no caller
// owns it or may delete it. Its path is a macro fixed when the program is built; the data
// directory that GameApp prepares at run time has no influence on it.
eng::Assets& eng::Assets::shared() {
    // Never destroyed: objects torn down at exit may still read their assets.
    static Assets* assets = new Assets(ASCENTIA_CONTENT_DIR);
    return *assets;
}
