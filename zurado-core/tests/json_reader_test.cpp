#include <gtest/gtest.h>

#include "json_reader.hpp"

TEST(JsonReader, Placeholder) { EXPECT_TRUE(zk::json::parse("[]")); }
