/*
 * Builds scene objects from files in passes over a Plan. readFile() parses each file and records
 * its objects and components, make() creates them under inactive roots, readFields() fills the
 * component fields while references resolve through the same Plan, and wake() activates the roots.
 * SceneLoader::build() runs the passes in that order. Problems gather in one list, checked twice:
 * after reading, when the world is still untouched, and after the fields, when everything made is
 * destroyed again.
 */
#include "engine/content/SceneLoader.h"

#include <deque>
#include <fstream>
#include <map>
#include <memory>
#include <mutex>
#include <sstream>
#include <unordered_map>

#include "engine/core/Layers.h"

namespace eng {
namespace {

// An id "Pool.Box" would have the same path as an object Box under Pool, so the separators of
// reference text are kept out of ids.
constexpr std::string_view kReservedInIds = ".:@[]#/";

// What an object entry says about the object itself; its components and children are read beside it.
struct ObjectHeader {
    std::string id;
    std::string tag = "Untagged";
    std::string layer = "Default";
    bool active = true;
    eng::Vec3 pos;
    eng::Vec3 rot;  // euler degrees
    eng::Vec3 scale{1, 1, 1};

    template <class V>
    void fields(V& v) {
        v("id", id, Required{}, NotEmpty{});
        v("tag", tag, NotEmpty{});
        v("layer", layer, NotEmpty{});
        v("active", active);
        v("pos", pos);
        v("rot", rot);
        v("scale", scale);
    }
    void check(FieldProblems& p) const {
        if (id.find_first_of(kReservedInIds) != std::string::npos)
            p.fail("id", "must not contain any of " + std::string(kReservedInIds) + " (references use them)");
    }
};

// type, fields and index are settled while the file is read; made stays null until makeObject()
// has added the component.
struct PlannedComponent {
    const ContentTypes::ComponentType* type = nullptr;
    // Points into the document that PlannedFile::json keeps alive.
    const eng::Json* fields = nullptr;  // null: every field keeps its default
    int index = 0;                      // among the object's components of the same type
    eng::Component* made = nullptr;
};

// byPath_ and byObject_ hold the addresses of these, so one must not move once it is planned. The
// vectors they sit in are therefore resized once, before their elements are filled.
struct PlannedObject {
    ObjectHeader header;
    std::string path;  // "Pool.Box"
    int layer = 0;
    std::vector<PlannedComponent> components;
    std::vector<PlannedObject> children;
    eng::SceneObject* made = nullptr;
};

// Shares ownership of the parsed document with the cache in parsedSceneFile(), so the plan's
// pointers into it hold even if the cache replaces its entry during the build.
struct PlannedFile {
    std::string file;
    std::shared_ptr<const eng::Json> json;
    std::vector<PlannedObject> roots;
};

// Every scene load and every template copy reads its files again. Their text is cheap to read; parsing it is
// not, so a file's parse is kept while its text stays the same (an edited file is parsed anew).
std::shared_ptr<const eng::Json> parsedSceneFile(const std::string& path, std::string text, std::string* error) {
    struct Parsed {
        std::string text;
        std::shared_ptr<const eng::Json> json;
    };
    // The cache is shared by every load in the process. The lock is held while parsing too, so a
    // second thread asking for the same text waits and then finds the finished parse.
    static std::mutex mutex;
    static std::unordered_map<std::string, Parsed> parsed;
    const std::lock_guard<std::mutex> lock(mutex);
    if (const auto it = parsed.find(path); it != parsed.end() && it->second.text == text) return it->second.json;
    std::optional<eng::Json> json = eng::parseJson(text, error);
    if (!json) {
        // The parse of the earlier text is dropped as well, so a file that is put back as it was
        // gets parsed again.
        parsed.erase(path);
        return nullptr;
    }
    // Only the cache's pointer is replaced; a build still holding the previous document keeps it.
    Parsed& kept = parsed[path];
    kept.text = std::move(text);
    kept.json = std::make_shared<const eng::Json>(std::move(*json));
    return kept.json;
}

// The whole build: what every file asks for, then what was made of it. References resolve against it.
class Plan final : public SceneRefs {
public:
    explicit Plan(const ContentTypes& types) : types_(types) {}

    // Gives null for an unknown path and also for an object that is planned but not made, so
    // lookups find objects only after make().
    eng::SceneObject* object(std::string_view path) const override {
        const auto it = byPath_.find(path);
        return it == byPath_.end() ? nullptr : it->second->made;
    }
    // Finds only components made by this build. The index counts within one type, so "BoxCollider"
    // with index 1 is the object's second BoxCollider, whatever stands between the two.
    eng::Component* component(const eng::SceneObject& object, std::string_view type,
                              int index) const override {
        const auto it = byObject_.find(&object);
        if (it == byObject_.end()) return nullptr;
        for (const PlannedComponent& c : it->second->components)
            if (c.type->name == type && c.index == index) return c.made;
        return nullptr;
    }

    void readFile(const std::string& root, const std::string& file);
    void make(eng::World& world);
    void readFields(Assets& assets);
    void wake();
    void destroy(eng::World& world);
    std::vector<eng::SceneObject*> roots() const;

    std::vector<std::string> problems;

private:
    void planObject(ReadContext& context, const eng::Json& json, const std::string& where,
                    const std::string& parentPath, PlannedObject& out);
    void makeObject(eng::World& world, PlannedObject& planned, eng::Transform* parent);
    void readObjectFields(Assets& assets, const std::string& file, PlannedObject& planned);

    const ContentTypes& types_;
    std::deque<PlannedFile> files_;  // stable: the plan points into every file's JSON and objects
    // std::less<> lets object() search with a string_view without building a string first.
    std::map<std::string, PlannedObject*, std::less<>> byPath_;
    std::map<const eng::SceneObject*, const PlannedObject*> byObject_;
};

// Failures are added to problems instead of being thrown, so one build reports on all its files.
void Plan::readFile(const std::string& root, const std::string& file) {
    PlannedFile& planned = files_.emplace_back();
    planned.file = file;
    std::ifstream in(root + "/" + file, std::ios::binary);
    if (!in) {
        problems.push_back(file + ": cannot be read; is the scene file missing?");
        return;
    }
    std::stringstream text;
    text << in.rdbuf();
    std::string parseError;
    planned.json = parsedSceneFile(root + "/" + file, std::move(text).str(), &parseError);
    if (!planned.json) {
        problems.push_back(file + ": is not valid JSON (" + parseError + ")");
        return;
    }
    const eng::Json& json = *planned.json;

    ReadContext context;
    context.file = file;
    context.types = &types_;
    std::string type, name;
    FieldReader top(context, json);
    top("type", type, Required{});
    top("name", name, Required{}, NotEmpty{});
    // "objects" is walked by hand below; accepting it here keeps rejectUnknownKeys() from
    // reporting it.
    top.accept("objects");
    top.rejectUnknownKeys();
    // Checked only when the top level has no other problem, so a missing type is not reported a
    // second time as a wrong one.
    if (context.problems.empty() && type != "Scene") top.fail("type", "must be \"Scene\" in a scene file");
    if (json.is_object()) {
        const auto objects = json.find("objects");
        if (objects == json.end() || !objects->is_array()) {
            top.fail("objects", "must be an array of objects");
        } else {
            // Elements stay where they are: the plan keeps pointers to its objects' JSON.
            planned.roots.resize(objects->size());
            for (size_t i = 0; i < objects->size(); ++i)
                planObject(context, (*objects)[i], "objects[" + std::to_string(i) + "]", "",
                           planned.roots[i]);
        }
    }
    for (std::string& p : context.problems) problems.push_back(std::move(p));
}

// Plans one entry and then, recursively, its children. where is the entry's place in the JSON,
// such as "objects[0]", used in messages; parentPath is the dotted path of ids, empty for a root.
void Plan::planObject(ReadContext& context, const eng::Json& json, const std::string& where,
                      const std::string& parentPath, PlannedObject& out) {
    FieldReader entry(context, json, where);
    entry.accept("components");
    entry.accept("children");
    // The context is shared by the whole file and may already hold problems of earlier entries, so
    // only growth during this record counts. A bad header ends the entry, since its components and
    // children would hang on an id that cannot be relied on.
    const size_t before = context.problems.size();
    entry.readRecord(out.header);
    if (context.problems.size() != before) return;

    out.path = parentPath.empty() ? out.header.id : parentPath + "." + out.header.id;
    // The map spans all files of the build, so two files that each have a root "Pool" clash as
    // well. The first one keeps the path, and planning goes on to collect further problems.
    if (!byPath_.emplace(out.path, &out).second)
        entry.fail("id",
                   "makes a second object '" + out.path + "' in the scene; ids of siblings must differ");
    out.layer = eng::Layers::nameToLayer(out.header.layer);
    if (out.layer < 0) out.layer = eng::Layers::add(out.header.layer);
    if (out.layer < 0) entry.fail("layer", "cannot be added: every layer is taken");

    if (const auto it = json.find("components"); it != json.end()) {
        if (!it->is_array()) entry.fail("components", "must be an array");
        // The array test sits in the loop condition so that a wrong "components" value is skipped
        // while the children are still planned.
        for (size_t i = 0; it->is_array() && i < it->size(); ++i) {
            const std::string at = entry.pathOf("components") + "[" + std::to_string(i) + "]";
            const eng::Json& c = (*it)[i];
            FieldReader reader(context, c, at);
            std::string typeName;
            reader("type", typeName, Required{}, NotEmpty{});
            reader.accept("fields");
            reader.rejectUnknownKeys();
            if (!c.is_object() || typeName.empty()) continue;
            PlannedComponent planned;
            planned.type = types_.component(typeName);
            if (!planned.type) {
                reader.fail("type", "names no component class the game knows: '" + typeName + "'");
                continue;
            }
            if (const auto f = c.find("fields"); f != c.end()) planned.fields = &*f;
            // For components of types A, B, A the indexes become 0, 0, 1, the same count that
            // componentReference() writes.
            for (const PlannedComponent& earlier : out.components)
                if (earlier.type == planned.type) ++planned.index;
            out.components.push_back(planned);
        }
    }
    if (const auto it = json.find("children"); it != json.end()) {
        if (!it->is_array()) {
            entry.fail("children", "must be an array");
            return;
        }
        // Sized before the recursion, because planObject() stores each child's address in byPath_.
        out.children.resize(it->size());
        for (size_t i = 0; i < it->size(); ++i)
            planObject(context, (*it)[i], entry.pathOf("children") + "[" + std::to_string(i) + "]", out.path,
                       out.children[i]);
    }
}

void Plan::make(eng::World& world) {
    for (PlannedFile& f : files_)
        for (PlannedObject& root : f.roots) makeObject(world, root, nullptr);
}

// Creates the object, then its components, then its children, so a parent and its components
// precede everything below them in creation order.
void Plan::makeObject(eng::World& world, PlannedObject& planned, eng::Transform* parent) {
    // Roots start inactive, so nothing wakes before every field is read; they come alive in wake().
    const bool active = parent ? planned.header.active : false;
    // A child gets its own active flag at once; under an inactive root it is still not active in
    // hierarchy.
    eng::SceneObject& object = world.createObject(planned.header.id, parent, active);
    planned.made = &object;
    // component() starts from this map, so an object missing here could not be the target of a
    // component reference.
    byObject_[&object] = &planned;
    object.setTag(planned.header.tag);
    object.setLayer(planned.layer);
    object.transform().setLocalPosition(planned.header.pos);
    object.transform().setLocalEulerAngles(planned.header.rot);
    object.transform().setLocalScale(planned.header.scale);
    for (PlannedComponent& c : planned.components) c.made = &c.type->add(object);
    for (PlannedObject& child : planned.children) makeObject(world, child, &object.transform());
}

// Runs only after make() has finished for all files, since a field may refer to an object that
// comes later or in another file.
void Plan::readFields(Assets& assets) {
    for (PlannedFile& f : files_)
        for (PlannedObject& root : f.roots) readObjectFields(assets, f.file, root);
}

void Plan::readObjectFields(Assets& assets, const std::string& file, PlannedObject& planned) {
    // Stands in for a missing "fields" key, so the component still goes through its reader and
    // Required fields are still noticed.
    static const eng::Json kNoFields = eng::Json::object();
    for (PlannedComponent& c : planned.components) {
        // Each component gets a fresh context, so its messages carry its own location, for example
        // "object 'Pool.Box', component 'BoxCollider[1]': ".
        ReadContext context;
        context.file = file;
        context.location = "object '" + planned.path + "', component '" + c.type->name +
                           (c.index > 0 ? "[" + std::to_string(c.index) + "]" : std::string()) + "': ";
        context.assets = &assets;
        // The plan is itself the SceneRefs that "@" references are looked up in.
        context.scene = this;
        context.types = &types_;
        FieldReader reader(context, c.fields ? *c.fields : kNoFields);
        c.type->read(*c.made, reader);
        for (std::string& p : context.problems) problems.push_back(std::move(p));
    }
    for (PlannedObject& child : planned.children) readObjectFields(assets, file, child);
}

// Only roots need switching on: the children received their flags in makeObject(). A root whose
// header says inactive is left as it is.
void Plan::wake() {
    for (PlannedFile& f : files_)
        for (PlannedObject& root : f.roots)
            if (root.header.active) root.made->setActive(true);
}

void Plan::destroy(eng::World& world) {
    for (eng::SceneObject* root : roots()) world.destroy(*root);
}

std::vector<eng::SceneObject*> Plan::roots() const {
    std::vector<eng::SceneObject*> out;
    // Files come in the order given and roots in the order of their file; a root that is not made
    // yet is left out.
    for (const PlannedFile& f : files_)
        for (const PlannedObject& root : f.roots)
            if (root.made) out.push_back(root.made);
    return out;
}

}  // namespace

std::vector<eng::SceneObject*> SceneLoader::build(eng::World& world, const std::vector<std::string>& files) {
    Plan plan(assets_.types());
    for (const std::string& file : files) plan.readFile(assets_.root(), file);
    if (!plan.problems.empty()) throw ContentError(std::move(plan.problems));

    // Lives until the function returns or throws, so it spans creation, field reading, the failure
    // path and wake(). plan is declared earlier and so outlives it.
    eng::World::DeferHooks defer(world);
    plan.make(world);
    plan.readFields(assets_);
    if (!plan.problems.empty()) {
        // The roots are still inactive at this point, as wake() has not run.
        plan.destroy(world);
        throw ContentError(std::move(plan.problems));
    }
    plan.wake();
    return plan.roots();
}

// The builder owns the list of files and can run repeatedly, each time with a new SceneLoader;
// assets is held by reference only.
eng::SceneBuilder sceneFromFiles(std::vector<std::string> files, Assets& assets) {
    return
        [files = std::move(files), &assets](eng::World& world) { SceneLoader(assets).build(world, files); };
}

}  // namespace eng
