#pragma once
#include <string>

// Writes a fresh key set into `dir`: private_key.pem (RSA 2048, owner-only), public_key.xml (the game's
// RSAKeyValue form) and pass_phrase.txt (20 lower-case letters and digits, owner-only). Files already
// there are kept. False with the reason on failure.
bool MakeKeys(const std::string& dir, std::string* error);
