// A host handle: dereferenced once it yields the address of its data.
#pragma once

using HostHandle = void**;

// The data address of the handle at `handle`: the address dereferenced twice; null for a null
// address or a null handle.
inline void* HandleRefData(const HostHandle* handle) {
    return handle == nullptr || *handle == nullptr ? nullptr : **handle;
}
