// An environment made of the given variables only.
#pragma once

#include <map>
#include <string>
#include <utility>

#include "engine/platform/DataDir.h"

namespace eng::test {

inline EnvLookup fakeEnv(std::map<std::string, std::string> vars) {
    return [vars = std::move(vars)](const char* name) -> const char* {
        const auto it = vars.find(name);
        return it == vars.end() ? nullptr : it->second.c_str();
    };
}

}  // namespace eng::test
