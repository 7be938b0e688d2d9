/*
 * Draws a made-up opponent profile on request. OnInit puts a callback into AIGameEvent, and
 * calling it runs GetRandomMatchData, which fills a profile with random numbers, a skin pack,
 * gadgets and a name from GetEnglishName. That name grows from weighted syllable tables and may
 * then get a prefix or an ending, all through one draw function, so equal draws give equal names.
 * GenerateRandomName is a separate route that joins an adjective to a noun; the profile does not
 * use it.
 */
#include "duel/AIManager.h"

#include <regex>
#include <string_view>

#include "app/Utils.h"
#include "duel/AIGameEvent.h"
#include "engine/core/Guid.h"
#include "engine/core/RandomGenerator.h"
#include "play/GadgetLoadHelper.h"
#include "play/SkinLoadHelper.h"

namespace {

// A trailing comma adds an empty last entry, and an empty literal gives one empty entry. The end
// of the text counts as a comma, which moves start past size() and ends the loop.
std::vector<std::string> Split(std::string_view literal) {
    std::vector<std::string> out;
    std::size_t start = 0;
    while (start <= literal.size()) {
        std::size_t comma = literal.find(',', start);
        if (comma == std::string_view::npos) comma = literal.size();
        out.emplace_back(literal.substr(start, comma - start));
        start = comma + 1;
    }
    return out;
}

// Repeated entries weight the draw.
const std::vector<std::string>& Vowels() {
    static const auto t =
        Split("a,a,a,a,a,e,e,e,e,e,e,e,e,e,e,e,i,i,i,o,o,o,u,y,ee,ee,ea,ea,ey,eau,eigh,oa,oo,ou,ough,ay");
    return t;
}
const std::vector<std::string>& CommonConsonants() {
    // "t" fills 5 of the 21 entries, so it comes up in about 24% of even draws.
    static const auto t = Split("s,s,s,s,t,t,t,t,t,n,n,r,l,d,sm,sl,sh,sh,th,th,th");
    return t;
}
const std::vector<std::string>& OpeningConsonants() {
    static const auto t = Split("sh,sh,st,st,b,c,f,g,h,k,l,m,p,p,ph,wh");
    return t;
}
const std::vector<std::string>& InnerClusters() {
    static const auto t = Split("x,ss,ss,ch,ch,ck,ck,dd,kn,rt,gh,mm,nd,nd,nn,pp,ps,tt,ff,rr,rk,mp,ll");
    return t;
}
const std::vector<std::string>& RareConsonants() {
    static const auto t = Split("j,j,j,v,v,w,w,w,z,qu,qu");
    return t;
}
// The upper limit on syllables, indexed by draw(10): two in 60% of names, three in 30%, four in
// 10%.
constexpr int kSyllableCounts[10] = {2, 2, 2, 2, 2, 2, 3, 3, 3, 4};

// The draw must return at least 0 and less than the table size, as its result is used as an index
// unchecked.
const std::string& Pick(const std::vector<std::string>& table, const std::function<int(int)>& draw) {
    return table[static_cast<std::size_t>(draw(static_cast<int>(table.size())))];
}

std::string Capitalised(std::string name) {
    if (!name.empty() && name[0] >= 'a' && name[0] <= 'z') name[0] = static_cast<char>(name[0] - 'a' + 'A');
    return name;
}

}  // namespace

// Repeats double a word's chance: "Lucky" stands twice among the 59 adjectives, so it has 2
// chances in 59.
AIManager::AIManager()
    : adjectives{"Agile",    "Brave",  "Bright", "Calm",   "Clever", "Cosmic", "Daring", "Dizzy",  "Eager", "Fancy",
                 "Fearless", "Fierce", "Fluffy", "Gentle", "Giant",  "Golden", "Happy",  "Hasty",  "Jolly", "Kind",
                 "Lazy",     "Lively", "Lucky",  "Magic",  "Mighty", "Misty",  "Noble",  "Nimble", "Peppy", "Proud",
                 "Quick",    "Quiet",  "Rapid",  "Royal",  "Shiny",  "Silent", "Silly",  "Sleepy", "Sly",   "Smart",
                 "Snappy",   "Sneaky", "Speedy", "Spicy",  "Starry", "Stormy", "Sunny",  "Super",  "Swift", "Tiny",
                 "Wild",     "Wise",   "Witty",  "Zany",   "Brave",  "Lucky",  "Swift",  "Happy",  "Clever"},
      nouns{"Fox",     "Wolf",    "Bear",   "Tiger",  "Lion",    "Eagle",   "Hawk",   "Owl",   "Panda",
            "Otter",   "Rabbit",  "Koala",  "Falcon", "Dragon",  "Phoenix", "Shark",  "Whale", "Dolphin",
            "Penguin", "Badger",  "Lynx",   "Raven",  "Sparrow", "Turtle",  "Moose",  "Comet", "Nebula",
            "Star",    "Moon",    "Sun",    "Galaxy", "Meteor",  "Planet",  "Orbit",  "Cloud", "Storm",
            "Thunder", "Rain",    "Aurora", "Sky",    "Breeze",  "Rocket",  "Quasar", "Nova",  "Pulsar",
            "Cosmos",  "Eclipse", "Zenith", "Fox",    "Owl",     "Star",    "Comet",  "Moon",  "Tiger"} {}

AIManager::AIManager(const AIManager& other)
    : SceneSingleton(other), adjectives(other.adjectives), nouns(other.nouns) {}

void AIManager::OnInit() {
    eng::Handle<AIManager> self(this);
    // The callback holds a handle rather than the bare pointer, so a call after the manager is
    // gone gets a default MatchData.
    AIGameEvent::OnMatchEnter = [self] {
        AIManager* m = self.Get();
        return m ? m->GetRandomMatchData() : MatchData{};
    };
}

MatchData AIManager::GetRandomMatchData() {
    MatchData d;
    d.nickName = GetEnglishName();
    // The integer upper bound is exclusive: 1 to 1000 here, 100 to 999 for integralRank.
    d.matchCount = Utils::GetRandom(1, 1001);
    d.matchRate = Utils::GetRandom(0.3f, 0.6f);
    if (SkinLoadHelper* skins = SkinLoadHelper::Instance()) d.skinData = skins->GetRandomSkinPack();
    d.zelmorUserID = std::string(kUserIdPrefix) + eng::NewGuid();
    d.country = kCountry;
    if (GadgetLoadHelper* gadgets = GadgetLoadHelper::Instance()) d.gadgetEquiped = gadgets->GetAIGadget();
    d.integralRank = Utils::GetRandom(100, 1000);
    return d;
}

std::string AIManager::GetEnglishName() {
    eng::RandomGenerator rng(static_cast<uint32_t>(eng::NewGuidHash()));
    return GetEnglishName([&rng](int n) { return rng.Range(0, n); });
}

// Conditions short-circuit, so the number of draws depends on the path. A scripted draw must
// supply the syllable count, then table, consonant, vowel and any stop checks per syllable, then
// the ending.
std::string AIManager::GetEnglishName(const std::function<int(int)>& draw) {
    std::string name;
    const int count = kSyllableCounts[draw(10)];
    for (int i = 0; i < count; ++i) {
        // The first syllable takes a common consonant in 77.5% of cases, an opening one in 21% and
        // a rare one in 1.5% (985 to 999). Later syllables give 775 to 874 to the inner clusters.
        const int c = draw(1000);
        const std::vector<std::string>* consonants = &OpeningConsonants();
        if (c < 775)
            consonants = &CommonConsonants();
        else if (i >= 1 && c < 875)
            consonants = &InnerClusters();
        else if (c > 984)
            consonants = &RareConsonants();
        name += Pick(*consonants, draw);
        name += Pick(Vowels(), draw);
        // Under 5 letters the name goes on without a draw; 5 or 6 letters go on in 20% of cases, 7
        // in 1%, and 8 or more stop.
        const bool more =
            name.size() < 5 || (draw(1000) >= 800 && (name.size() < 7 || (draw(1000) >= 950 && name.size() <= 7)));
        if (!more) break;
    }
    const int length = static_cast<int>(name.size());
    // Short names lean towards an ending, long ones away from it: 5 letters add 50, so a draw of
    // 810 reaches 860, while 7 letters subtract 175, so even 999 gives 824 and misses "ski".
    const int e = length < 7 ? draw(1000) + length * 10 : draw(1000) - length * 25;
    if (e >= 860) {
        static const std::regex kSoftEnd("(.+)(ay|e|ee|ea|oo)$");
        // With a draw of 850, "tena" scores 890 and, having 4 letters, becomes "McTena"; "setha"
        // scores 900 and becomes "Sethaez".
        if (std::regex_match(name, kSoftEnd) || length <= 4) return "Mc" + Capitalised(name);
        name += "ez";
    } else if (e >= 840) {
        name += "son";
    } else if (e >= 825) {
        name += "ski";
    } else if (e >= 775) {
        name += Pick(OpeningConsonants(), draw);
    } else if (e >= 400) {
        name += Pick(CommonConsonants(), draw);
    }
    return Capitalised(name);
}

std::string AIManager::GenerateRandomName() {
    if (adjectives.empty() || nouns.empty()) return {};
    return adjectives[static_cast<std::size_t>(Utils::GetRandom(0, static_cast<int>(adjectives.size())))] +
           nouns[static_cast<std::size_t>(Utils::GetRandom(0, static_cast<int>(nouns.size())))];
}

float AIManager::GenerateRandomWinRate() { return Utils::GetRandom(0.3f, 0.6f); }

int AIManager::GenerateRandomNumber() { return Utils::GetRandom(1, 1001); }
