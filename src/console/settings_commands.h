#pragma once

struct Session;

// "$seed", "$replnum", "$bbc", "$norep", "$decsep", "$idfnprec", "$cdfprec", print and reset. None
// of them fails.
void SeedCommand(Session& session);
void ReplnumCommand(Session& session);
void BbcCommand(Session& session);
void NorepCommand(Session& session);
void DecsepCommand(Session& session);
void PrintCommand(Session& session);
void ResetCommand(Session& session);
// "$idfnprec [B]": B read like the other Boolean settings; reports the setting in force.
void IdfnprecCommand(Session& session);
// "$cdfprec [B]": the same for the normal distribution function, exact or tabulated.
void CdfprecCommand(Session& session);
// "$digits N": results show at most N (1 .. 15) significant digits; alone, reports the setting.
// Another word is an error and keeps the setting.
void DigitsCommand(Session& session);

// Sets `setting` from Args[1] read as a Boolean (a number: true when not zero; true or false in
// any letter case); no word or another word leaves it unchanged.
void SetBooleanFromArgs(Session& session, bool& setting);
