#include <gtest/gtest.h>

#include <memory>

#include "engine/net/IHttpClient.h"
#include "support/LoopbackOnly.h"

// Every test program's entry: tests reach only this machine (see LoopbackOnlyHttpClient).
int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    eng::IHttpClient::SetCurrent(std::make_shared<testsupport::LoopbackOnlyHttpClient>());
    const int result = RUN_ALL_TESTS();
    // Gone before the process's statics: the real client inside posts its shut-down to the main thread.
    eng::IHttpClient::SetCurrent(nullptr);
    return result;
}
