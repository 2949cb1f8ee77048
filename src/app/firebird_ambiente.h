// The environment the embedded Firebird engine needs from the process. The engine keeps its lock
// files in a folder that, as installed, only root and the firebird group may write; the program
// gives it a folder of the user's own so that any account can open a local exercise database.
#pragma once

#include <QString>

// Before the first attach or tool run of the process: when the user did not set FIREBIRD_LOCK,
// points it at the user's own lock folder (created with mode 0700). Later calls do nothing.
// Tools started afterwards (isql-fb) inherit it.
void preparaAmbienteFirebird();

// The user's own lock folder: under `runtime` (XDG_RUNTIME_DIR) when given and usable, else under
// `cache` (the user's cache folder), else in `temporaria` with the user's id in the name. Each is
// created with mode 0700 and taken only when it is a real folder of this user; empty when none is.
QString pastaDeTravasDoUsuario(const QString &runtime, const QString &cache, const QString &temporaria);
