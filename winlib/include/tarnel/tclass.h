// The root of every object kept in a TClassList: the list deletes its elements through this
// virtual destructor.
#pragma once

class TClass {
  public:
    virtual ~TClass() {}
};
