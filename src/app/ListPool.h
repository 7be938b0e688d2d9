#pragma once
#include <vector>

#include "app/CSObjectPool.h"

// Borrowed scratch lists: Pop gives an empty list (the most recently returned first), Push empties it
// and keeps it. A list given back twice is refused (logged), so it never reaches two borrowers.
//   auto* canvases = ListPool<Canvas*>::Pop();  ...  ListPool<Canvas*>::Push(canvases);
template <class T>
class ListPool {
public:
    static std::vector<T>* Pop() { return Pool().Pop(); }
    static void Push(std::vector<T>* list) { Pool().Push(list); }

private:
    static CSObjectPool<std::vector<T>>& Pool() {
        static CSObjectPool<std::vector<T>> pool(nullptr, [](std::vector<T>* list) { list->clear(); });
        return pool;
    }
};
