// Growable arrays of pointers that own their elements.
//
// TList holds blocks allocated with new char[] (strings) and frees them; TClassList holds TClass
// objects and deletes them through their virtual destructors. Both grow by `delta` entries when
// full, up to 32000. at() outside the list returns null; set() and remove() outside it end the
// program with status 211, after putting the terminal back.
//
// What callers see of the growth is `limit` going up by `delta`; beneath it the array is
// reserved in steps that double, so n adds copy O(n) pointers in all, not O(n^2 / delta).
// resize() called directly gives an array of exactly the size asked for.
//
// A list that cannot grow (32000 entries, a delta of 0 or less, or no memory) refuses the new
// element: add() returns 0 and the element stays the caller's. A failed resize() keeps the old
// array. Nothing is ever written outside the array.
#pragma once

#include "tclass.h"

#pragma GCC visibility push(default)

typedef unsigned char truth;
typedef short ccIndex;

namespace tarnel {
namespace tlist_detail {

// The shared body of the two lists; Traits says how an element is deleted and how the list is
// named in its fatal error.
template <class Item, class Traits>
class PointerList {
  public:
    Item** items;
    ccIndex nextCnt;
    ccIndex count;
    ccIndex limit;
    ccIndex delta;
    ccIndex origLimit;

    PointerList(ccIndex aLimit, ccIndex aDelta);
    ~PointerList();
    PointerList(const PointerList&) = delete;
    PointerList& operator=(const PointerList&) = delete;

    truth add(Item* item);
    Item* at(ccIndex index) const;
    void set(ccIndex index, Item* item);
    void remove(ccIndex index);
    void clear();
    truth resize(ccIndex aLimit);
    ccIndex getCount() const { return count; }
    void start() { nextCnt = 0; }
    Item* next() { return at(nextCnt++); }

    // Ends the program with status 212 - code.
    [[noreturn]] static void error(short code, short num);

  private:
    void deleteElements();
    // A new array of `entries` entries holding the elements in use; limit becomes `aLimit`.
    truth reallocate(ccIndex aLimit, ccIndex entries);

    // Entries of the array beneath `items`; `limit` of them are the list's capacity.
    ccIndex reserved;
};

[[noreturn]] void fatal(const char* list_name, short code, short num);

}  // namespace tlist_detail
}  // namespace tarnel

struct TListTraits {
    static constexpr const char* kName = "TList";
    static void destroy(void* item) { delete[] static_cast<char*>(item); }
};

struct TClassListTraits {
    static constexpr const char* kName = "TClassList";
    static void destroy(TClass* item) { delete item; }
};

class TList : public tarnel::tlist_detail::PointerList<void, TListTraits> {
  public:
    TList(ccIndex aLimit, ccIndex aDelta) : PointerList(aLimit, aDelta) {}
};

class TClassList : public tarnel::tlist_detail::PointerList<TClass, TClassListTraits> {
  public:
    TClassList(ccIndex aLimit, ccIndex aDelta) : PointerList(aLimit, aDelta) {}
};

#include "tlist_impl.h"

#pragma GCC visibility pop
