/*
 * Creates one named object in a world and checks its name.
 */
#include <gtest/gtest.h>
#include "Platform/Core/Core.h"
TEST(Smoke, Builds) { World w; GameObject& o = w.CreateGameObject("a"); EXPECT_EQ(o.name, "a"); }
