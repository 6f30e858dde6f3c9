/*
 * Builds the whole game scene from its list of scene files, then adds what those files cannot
 * express. With hooks deferred, buildAscentiaScene loads the files, gives each pool its template,
 * adds the run and finally checks the tutorial's steps. The roots returned by the loader are the
 * shared input of all these steps. A problem in the content ends the build with a ContentError.
 */
#include "app/scenes/AscentiaScene.h"

#include "engine/content/ContentError.h"
#include "engine/content/SceneLoader.h"
#include "app/scenes/AscentiaRun.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "merge/Balloon.h"
#include "merge/BalloonPoolManager.h"
#include "tutorial/TutorialManager.h"
#include "tutorial/TutorialStep.h"
#include "ui/BoostManager.h"
#include "ui/PerkButton.h"
#include "widgets/FeedbackText.h"
#include "widgets/FeedbackTextManager.h"

namespace game {
namespace {

constexpr const char* kBalloonTemplate = "scenes/templates/balloon.json";
constexpr const char* kFeedbackTextTemplate = "scenes/templates/feedback_text.json";
constexpr const char* kPerkButtonTemplate = "scenes/templates/perk_button.json";
constexpr const char* kFlyingBoostTemplate = "scenes/templates/flying_boost.json";

// Collects the matches of all roots, in root order. An empty result is no error: the loops over it
// simply do nothing, so a scene without a given manager still builds.
template <class T>
std::vector<T*> componentsUnder(const std::vector<eng::SceneObject*>& roots) {
    std::vector<T*> out;
    for (const eng::SceneObject* root : roots)
        for (T* c : root->getComponentsInChildren<T>(true)) out.push_back(c);
    return out;
}

}  // namespace

const std::vector<std::string>& ascentiaSceneFiles() {
    static const std::vector<std::string> files = {
        "scenes/Ascentia/core.json",
        "scenes/Ascentia/pool.json",
        "scenes/Ascentia/hud.json",
        "scenes/Ascentia/production.json",
        "scenes/Ascentia/upgrades.json",
        "scenes/Ascentia/data.json",
        "scenes/Ascentia/train.json",
        "scenes/Ascentia/end.json",
        "scenes/Ascentia/tutorial.json",
        "scenes/Ascentia/longgame.json",
    };
    return files;
}

template <class T>
eng::Template<T> templateFromFile(std::string file, eng::Assets& assets) {
    // The function keeps its own copy of file but only a reference to assets, so assets must
    // outlive the template. Errors in the file show up when this function runs, not when
    // templateFromFile is called.
    return eng::Template<T>(file, [file, &assets](eng::World& world, eng::Transform*) -> T& {
        const std::vector<eng::SceneObject*> roots = eng::SceneLoader(assets).build(world, {file});
        // The T must be on the single root itself; one on a child does not count.
        T* root = roots.size() == 1 ? roots.front()->getComponent<T>() : nullptr;
        if (!root) {
            // The objects are already in the world at this point, so they are removed before the
            // throw; otherwise a rejected file would leave strays in the scene.
            for (eng::SceneObject* r : roots) world.destroy(*r);
            throw eng::ContentError({file + ": a template file must hold one object, and it must carry the " +
                                assets.types().nameOf(typeid(T)) + " its pool copies"});
        }
        return *root;
    });
}

// The template's body is in this file, so other files can link only against the types instantiated
// here. A new pooled type needs its own line.
template eng::Template<Balloon> templateFromFile<Balloon>(std::string, eng::Assets&);
template eng::Template<FeedbackText> templateFromFile<FeedbackText>(std::string, eng::Assets&);
template eng::Template<PerkButton> templateFromFile<PerkButton>(std::string, eng::Assets&);
template eng::Template<FlyingBoost> templateFromFile<FlyingBoost>(std::string, eng::Assets&);

void buildAscentiaScene(eng::World& world, eng::Assets& assets) {
    // Nothing wakes before the templates are in place.
    eng::World::DeferHooks defer(world);
    const std::vector<eng::SceneObject*> roots = eng::SceneLoader(assets).build(world, ascentiaSceneFiles());

    // Templates have no field form: the pools get theirs here, and only here.
    for (BalloonPoolManager* balloons : componentsUnder<BalloonPoolManager>(roots))
        balloons->balloonTemplate = templateFromFile<Balloon>(kBalloonTemplate, assets);
    for (FeedbackTextManager* labels : componentsUnder<FeedbackTextManager>(roots))
        labels->feedbackTextTemplate = templateFromFile<FeedbackText>(kFeedbackTextTemplate, assets);
    // Each branch gets a template of its own, all built from the same file.
    for (ParentPerkButton* branch : componentsUnder<ParentPerkButton>(roots))
        branch->perkButtonTemplate = templateFromFile<PerkButton>(kPerkButtonTemplate, assets);
    for (BoostManager* boosts : componentsUnder<BoostManager>(roots))
        boosts->flyingBoostTemplate = templateFromFile<FlyingBoost>(kFlyingBoostTemplate, assets);

    // The slopes are made from the level list.
    buildAscentiaRun(world, assets, roots);

    // Every lesson the game can ask for must be there, once.
    std::vector<std::string> problems;
    for (TutorialManager* tutorial : componentsUnder<TutorialManager>(roots)) {
        // The steps are collected before the check, which reports on them.
        tutorial->CollectSteps();
        for (std::string& p : tutorial->ContentProblems()) problems.push_back("scenes/Ascentia/tutorial.json: " + p);
    }
    // Thrown once after the loop, so a single error lists the problems of all tutorials, each with
    // the file's name in front.
    if (!problems.empty()) throw eng::ContentError(std::move(problems));
}

}  // namespace game
