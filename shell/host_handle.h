// A host handle: dereferenced once it yields the address of its data.
#pragma once

using HostHandle = void**;
