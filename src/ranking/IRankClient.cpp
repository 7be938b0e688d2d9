/*
 * The default body ignores its arguments and answers false without waiting.
 */
#include "ranking/IRankClient.h"

eng::Task<bool> IRankClient::PostPlayerInfo(std::string, std::vector<std::pair<std::string, std::string>>, std::string,
                                            std::string) {
    co_return false;
}
