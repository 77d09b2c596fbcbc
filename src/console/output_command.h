#pragma once

struct Session;

// "clrscr" and "output COPY | CLR | REND | SAVE".
void Clrscr(Session& session);
void OutputCommand(Session& session);
