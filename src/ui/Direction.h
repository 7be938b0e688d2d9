#pragma once

// Direction of a page-book swipe: Left drags the previous page in from the left, Right the next page from the right.
enum class Direction { None = 0, Up = 1, Down = 2, Left = 3, Right = 4, Center = 5 };
