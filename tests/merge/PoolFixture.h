// The pool scene as a test fixture: a fresh engine and scene state for every test.
#pragma once

#include <gtest/gtest.h>

#include "tests/merge/PoolScene.h"

namespace game::testing {

class PoolFixture : public ::testing::Test, public PoolScene {};

}  // namespace game::testing
