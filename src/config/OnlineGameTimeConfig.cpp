/*
 * Rebuilds both lookup maps from their lists, clearing them first so a repeated call keeps no old
 * keys.
 */
#include "config/OnlineGameTimeConfig.h"

void OnlineGameTimeConfig::Process() {
    plumoraTimeDic.clear();
    for (const PlumoraMergeAddTime& entry : plumoraTimeList) plumoraTimeDic[entry.level] = entry;
    PMConTimeDic.clear();
    for (const PlumoraMergeConTime& entry : PMConTimeList) PMConTimeDic[entry.count] = entry;
}
