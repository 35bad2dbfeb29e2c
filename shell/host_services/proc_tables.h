// The host's versioned procedure tables: an int16 version, an int16 count of procedures and,
// from offset 8 on, 8-byte procedure pointers. Each table is tested on every call before use,
// and the tests keep no memory of their result.
#pragma once

#include <cstddef>
#include <cstdint>

#pragma pack(push, 4)

struct ProcTableHead {
    int16_t version;
    int16_t count;  // procedures the table offers
    int32_t reserved;
};

// A buffer the host's buffer procedures hand out, known by a pointer-sized value.
using HostBuffer = void*;

// The host's buffer procedures, version 2. Results the host does not define more closely are
// pointer-sized, wide enough for any count, size or handle it gives back.
struct BufferProcTable {
    ProcTableHead head;
    int16_t (*allocate)(int32_t size, HostBuffer* buffer);  // stores the new buffer
    void* (*slot2)(void* value, int32_t flag);
    intptr_t (*slot3)(void* value);
    intptr_t (*slot4)(void* value);
    int32_t (*space)();  // bytes available for buffers
    void* slot6;         // present, never called
    int16_t (*slot7)(int64_t value, HostBuffer* buffer);
    intptr_t (*slot8)();
};

// The host's resource procedures, version 3.
struct ResourceProcTable {
    ProcTableHead head;
    intptr_t (*slot1)(int32_t a);
    intptr_t (*slot2)(int32_t a, int32_t b);
    intptr_t (*slot3)(int32_t a, int32_t b);
    int16_t (*slot4)(int32_t a, void* b);
};

#pragma pack(pop)

static_assert(sizeof(ProcTableHead) == 8);
static_assert(offsetof(ProcTableHead, count) == 2);
static_assert(offsetof(BufferProcTable, allocate) == 8);
static_assert(offsetof(BufferProcTable, slot2) == 16);
static_assert(offsetof(BufferProcTable, slot3) == 24);
static_assert(offsetof(BufferProcTable, slot4) == 32);
static_assert(offsetof(BufferProcTable, space) == 40);
static_assert(offsetof(BufferProcTable, slot6) == 48);
static_assert(offsetof(BufferProcTable, slot7) == 56);
static_assert(offsetof(BufferProcTable, slot8) == 64);
static_assert(offsetof(ResourceProcTable, slot1) == 8);
static_assert(offsetof(ResourceProcTable, slot2) == 16);
static_assert(offsetof(ResourceProcTable, slot3) == 24);
static_assert(offsetof(ResourceProcTable, slot4) == 32);

// A single host procedure is available when its pointer is set.
template <typename Proc>
constexpr bool ProcAvailable(Proc* procedure) {
    return procedure != nullptr;
}

// Every one of the first `count` procedure slots after the table's 8-byte head is set.
bool ProcSlotsPresent(const void* table, int32_t count);

// The usability tests: a table of exactly the version the module works with, offering at least
// the procedures it needs, all of them set. A table of a later version is unusable and sets
// *newer when that is given; an earlier one leaves it alone.
bool BufferProcsUsable(const BufferProcTable* table, bool* newer);      // version 2, 8 procedures
bool ResourceProcsUsable(const ResourceProcTable* table, bool* newer);  // version 3, 4 procedures
bool ProcTableUsable2(const ProcTableHead* table, bool* newer);         // version 1, 2 procedures
bool ProcTableUsable3(const ProcTableHead* table, bool* newer);         // version 1, 3 procedures
