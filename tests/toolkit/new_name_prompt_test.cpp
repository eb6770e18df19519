/*
 * Checks that Escape discards a half-typed name and that the next prompt starts empty, giving
 * "Trek" and not "TrekTrek".
 */
#include "toolkit/new_name_prompt.h"

#include <gtest/gtest.h>

#include "platform/key_code.h"
#include "support/test_rig.h"

namespace spokepad {
namespace {

using test::TestRig;

TEST(PromptNewNameTest, EscapeGivesEmptyText) {
  TestRig rig;
  rig.console.Type("Trek").Key(keys::kEscape);
  EXPECT_EQ(PromptNewName(rig.ctx), "");
  rig.console.Type("Trek").Key(keys::kEnter);
  EXPECT_EQ(PromptNewName(rig.ctx), "Trek");
}

}  // namespace
}  // namespace spokepad
