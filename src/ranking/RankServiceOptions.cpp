/*
 * Binds the ranking flags to this struct, then passes them to ZelmorRankHelper as one config. The
 * order is AddTo, the parse, then Apply, and the struct must outlive the parse because CLI11
 * writes through references to its members.
 */
#include "ranking/RankServiceOptions.h"

#include <fstream>
#include <sstream>

#include "app/ZelmorDebug.h"
#include "ranking/ZelmorRankHelper.h"

void RankServiceOptions::AddTo(CLI::App& app) {
    app.add_option("--rank-host", host, "ranking service host[:port] (default: none, the boards stay empty)");
    app.add_flag("--rank-http", plainHttp, "speak plain HTTP to the ranking service (loopback hosts only)");
    app.add_option("--rank-pass-file", passFile, "file holding the ranking service's pass phrase");
    app.add_option("--rank-ca-file", caFile, "certificate authority (PEM) of a local ranking service");
}

bool RankServiceOptions::Apply() const {
    RankServiceConfig config;
    config.host = host;
    config.plainHttp = plainHttp;
    config.caFile = caFile;
    bool ok = true;
    if (!passFile.empty()) {
        std::ifstream in(passFile, std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        // A final newline in the file would otherwise become part of the pass phrase; leading and
        // inner spaces stay.
        std::string pass = text.str();
        while (!pass.empty() && (pass.back() == '\n' || pass.back() == '\r' || pass.back() == ' ')) pass.pop_back();
        if (!in || pass.empty()) {
            ZelmorDebug::LogError("ranking: the pass file " + passFile + " cannot be read; signed requests will fail");
            ok = false;
        }
        config.passPhrase = std::move(pass);
    }
    // Runs after a failed pass file too, so the host and the other settings still take effect.
    ZelmorRankHelper::Configure(std::move(config));
    return ok;
}
