// The base library: global functions in the root table and the built-in
// methods (default delegates) of every type.
#pragma once

namespace sq {

struct VM;

void registerBaseLib(VM& vm);

}  // namespace sq
