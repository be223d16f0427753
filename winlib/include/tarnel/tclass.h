// The root of every object kept in a TClassList: the list deletes its elements through this
// virtual destructor.
#pragma once

#pragma GCC visibility push(default)

class TClass {
  public:
    virtual ~TClass() {}
};

#pragma GCC visibility pop
