#pragma once

struct Session;

// "$seed", "$replnum", "$bbc", "$norep", "$decsep", print and reset. None of them fails.
void SeedCommand(Session& session);
void ReplnumCommand(Session& session);
void BbcCommand(Session& session);
void NorepCommand(Session& session);
void DecsepCommand(Session& session);
void PrintCommand(Session& session);
void ResetCommand(Session& session);
