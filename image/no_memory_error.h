// Thrown by value when an image plane or a filter's work buffer cannot be allocated.
#pragma once

class NO_MEMORY_ERROR {};
