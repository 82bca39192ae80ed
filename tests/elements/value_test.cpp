#include "elements/value.h"

#include <gtest/gtest.h>

namespace ledcalc {
namespace {

TEST(Smoke, RealToText) { EXPECT_EQ(rules::realToText(0.5), "0.5"); }

}  // namespace
}  // namespace ledcalc
