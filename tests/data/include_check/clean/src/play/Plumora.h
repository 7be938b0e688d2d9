/*
 * Declares an empty type without includes, so it depends on nothing.
 */
#pragma once
struct Plumora {};
