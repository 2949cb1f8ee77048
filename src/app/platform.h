// What the system asks of the operating system: the program folder, file versions of
// executables and starting other programs.
#pragma once

#include <QString>
#include <functional>

namespace platform {
// The program folder (where QORM.INI, LOG_ERROS.XML and tce_debug.config live), ending with a
// separator: the folder named by QORM_HOME when set; else the executable's folder when it holds a
// QORM.INI (the suite's own folder, a build folder); else the user's own folder (pastaDoUsuario),
// created when missing, so that an installed program never writes beside its executable.
QString programFolder();
// The user's settings folder of the program, "sigfis" in the XDG configuration folder
// (~/.config/sigfis/ unless XDG_CONFIG_HOME says otherwise), ending with a separator.
QString pastaDoUsuario();
// The separator of folder paths opened by this workstation.
QChar separator();
// Finds `name` in `folder` without regard to case (the suite writes QORM.INI and reads qorm.ini);
// returns folder + the name as found, or folder + name when no such file exists.
QString fileNoCase(const QString &folder, const QString &name);
}

// File version of the running executable, "major.minor.release.build".
QString VERSAO_EXE();
// File version of another executable as the four numbers glued together (8.0.0.162 → "800162");
// "0" when the file has no version record or cannot be read.
QString VERSAO_ARQUIVO(const QString &path);
// Reads the fixed file-version record from the bytes of an executable; false when there is none.
bool lerVersaoFixa(const QString &path, int parts[4]);
// Starts a program (first word of the command line, double quotes allowed) without waiting.
bool EXECUTA(const QString &commandLine);
// Opens a document with the desktop's default application for its kind (the word processor for
// the annex models); false when it could not be started.
bool ABRE_DOCUMENTO(const QString &path);
// Replaces how documents are opened (the tests record the path); an empty function restores the
// default.
void defineAbridorDeDocumentos(std::function<bool(const QString &)> abridor);
