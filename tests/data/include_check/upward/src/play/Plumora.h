/*
 * Gives includers a complete but empty type, with no state or behaviour.
 */
#pragma once
struct Plumora {};
