#pragma once
// A small container with an entry of every kind: every detail type (with
// line breaks and Windows-1252 bytes inside its strings), a graph set, a
// 32-bit and a 24-bit picture (the latter with two-byte indexes) and a plain
// entry. The tests open and damage it; the fuzzer starts from it.

#include "testing/xom_builder.h"

namespace brindle::fixture {

Bytes EveryKindSpecimen();

} // namespace brindle::fixture
