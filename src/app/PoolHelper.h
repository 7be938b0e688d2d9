/*
 * Each call looks up the ObjPoolManager instance afresh and forwards to it. Without an instance
 * PreLoad does nothing, Pop gives nullptr and Push gives false, so callers need no check of their
 * own before calling but must check what Pop returns.
 */
#pragma once
#include <string_view>

#include "app/ObjPoolManager.h"

// Shorthands over ObjPoolManager.
class PoolHelper {
public:
    static void PreLoad(eng::Node* templateObj, int count) {
        if (auto* m = ObjPoolManager::Instance()) m->PreInitPool(templateObj, count);
    }
    static void PreLoad(std::string_view templatePath, int count) {
        if (auto* m = ObjPoolManager::Instance()) m->PreInitPool(templatePath, count);
    }
    static eng::Node* Pop(eng::Node* templateObj) {
        auto* m = ObjPoolManager::Instance();
        return m ? m->TakeOut(templateObj) : nullptr;
    }
    static eng::Node* Pop(std::string_view templatePath) {
        auto* m = ObjPoolManager::Instance();
        return m ? m->TakeOut(templatePath) : nullptr;
    }
    static bool Push(eng::Node* obj) {
        auto* m = ObjPoolManager::Instance();
        return m && m->PutBack(obj);
    }
};
