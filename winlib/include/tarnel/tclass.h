// The root of every object kept in a TClassList: the list deletes its elements through this
// virtual destructor.
#pragma once

// What this header declares is the kit's interface: exported from its shared libraries,
// which are built with hidden visibility for everything else.
#pragma GCC visibility push(default)

class TClass {
  public:
    virtual ~TClass() {}
};

#pragma GCC visibility pop
