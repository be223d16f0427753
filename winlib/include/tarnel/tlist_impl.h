// The template body of the pointer lists, which tlist.h includes at its end. Included first on
// its own, it brings tlist.h for the declarations.
#pragma once

#include <cstring>
#include <new>

#include "tlist.h"

#pragma GCC visibility push(default)

namespace tarnel {
namespace tlist_detail {

// Keeps an array of owned pointers with two sizes: `limit`, the capacity callers see, and
// `reserved`, the entries really allocated. The constructor, add(), resize() and clear() get a new
// array through reallocate(), which replaces the old one only once the allocation has succeeded.
// Elements in use fill indexes 0 to count - 1, and null entries, which set() can store, are
// skipped when elements are destroyed.
template <class Item, class Traits>
PointerList<Item, Traits>::PointerList(ccIndex aLimit, ccIndex aDelta)
    : items(nullptr),
      nextCnt(0),
      count(0),
      limit(0),
      delta(aDelta),
      origLimit(aLimit),
      reserved(0) {
    resize(aLimit);
}

template <class Item, class Traits>
PointerList<Item, Traits>::~PointerList() {
    deleteElements();
    delete[] items;
}

template <class Item, class Traits>
void PointerList<Item, Traits>::deleteElements() {
    for (ccIndex i = 0; i < count; ++i)
        if (items[i] != nullptr) Traits::destroy(items[i]);
}

template <class Item, class Traits>
truth PointerList<Item, Traits>::add(Item* item) {
    if (item == nullptr) return 0;
    if (count == limit) {
        // Worked out in int, since 32000 plus a large delta would not fit a ccIndex.
        int wanted = count + delta;
        if (wanted > 32000) wanted = 32000;
        // True for a delta of 0 or less, or a list already at 32000.
        if (wanted <= count) return 0;
        if (wanted <= reserved) {
            limit = static_cast<ccIndex>(wanted);
        } else {
            // With limit and reserved 10 and delta 5, the eleventh add reserves 20 entries but
            // sets limit to 15; the sixteenth only moves limit to 20.
            int doubled = reserved * 2 < 32000 ? reserved * 2 : 32000;
            int entries = doubled > wanted ? doubled : wanted;
            if (!reallocate(static_cast<ccIndex>(wanted), static_cast<ccIndex>(entries))) return 0;
        }
    }
    items[count++] = item;
    return 1;
}

template <class Item, class Traits>
Item* PointerList<Item, Traits>::at(ccIndex index) const {
    if (index < 0 || index >= count) return nullptr;
    return items[index];
}

// The replaced pointer is not destroyed here.
template <class Item, class Traits>
void PointerList<Item, Traits>::set(ccIndex index, Item* item) {
    if (index < 0 || index >= count) error(1, index);
    items[index] = item;
}

template <class Item, class Traits>
void PointerList<Item, Traits>::remove(ccIndex index) {
    if (index < 0 || index >= count) error(1, index);
    Item* removed = items[index];
    // Lowered first, so count - index is the number of entries behind the gap: removing index 1 of
    // 5 moves 3.
    --count;
    std::memmove(items + index, items + index + 1,
                 sizeof(Item*) * static_cast<std::size_t>(count - index));
    if (removed != nullptr) Traits::destroy(removed);
}

template <class Item, class Traits>
void PointerList<Item, Traits>::clear() {
    deleteElements();
    delete[] items;
    // Reset before resize(), so reallocate() neither copies from nor deletes the freed array, and
    // a failed allocation leaves an empty list.
    items = nullptr;
    count = 0;
    limit = 0;
    reserved = 0;
    resize(origLimit);
}

template <class Item, class Traits>
truth PointerList<Item, Traits>::resize(ccIndex aLimit) {
    // Shrinking stops at the elements in use.
    if (aLimit < count) aLimit = count;
    if (aLimit > 32000) aLimit = 32000;
    if (aLimit == limit) return 1;
    return reallocate(aLimit, aLimit);
}

template <class Item, class Traits>
truth PointerList<Item, Traits>::reallocate(ccIndex aLimit, ccIndex entries) {
    Item** grown = nullptr;
    if (entries > 0) {
        grown = new (std::nothrow) Item*[static_cast<std::size_t>(entries)];
        if (grown == nullptr) return 0;  // the old array stays, with every element
        if (count > 0 && items != nullptr)
            std::memcpy(grown, items, sizeof(Item*) * static_cast<std::size_t>(count));
    }
    delete[] items;
    items = grown;
    limit = aLimit;
    reserved = entries;
    return 1;
}

template <class Item, class Traits>
void PointerList<Item, Traits>::error(short code, short num) {
    fatal(Traits::kName, code, num);
}

}  // namespace tlist_detail
}  // namespace tarnel

#pragma GCC visibility pop
