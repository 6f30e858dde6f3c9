// KindCache: which of a pass's kinds a component is, asked of dynamic_cast once per dynamic type. A failed
// dynamic_cast walks the class tree comparing type names as strings, and the passes sort every live
// component of the world every frame, so the answer is kept by the type's identity.
#pragma once

#include <typeinfo>
#include <unordered_map>

namespace eng {

template <class Kind>
class KindCache {
public:
    // classify(c) gives the kind of c's dynamic type; it runs the first time that type is seen.
    template <class Object, class Classify>
    Kind of(const Object& c, Classify&& classify) {
        const std::type_info* type = &typeid(c);
        if (type == lastType_) return lastKind_;
        auto it = kinds_.find(type);
        // A type known under two identities (one from a shared library) is classified twice, still rightly.
        if (it == kinds_.end()) it = kinds_.emplace(type, classify(c)).first;
        lastType_ = type;
        lastKind_ = it->second;
        return lastKind_;
    }

private:
    std::unordered_map<const std::type_info*, Kind> kinds_;
    const std::type_info* lastType_ = nullptr;
    Kind lastKind_{};
};

}  // namespace eng
