#include <gtest/gtest.h>

#include "model/number_text.h"

namespace varnholt {
namespace {

TEST(ReadoutText, Smoke) { EXPECT_EQ(ReadoutText(12.96), "12.9"); }

}  // namespace
}  // namespace varnholt
