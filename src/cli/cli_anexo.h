// The annexes from the command line: `sigfis anexo --lista` and
// `sigfis anexo --modelo N --mes M [--entidade E] --pdf ARQUIVO`.
#pragma once

// Runs the whole command, application object included (a screenless GUI application: the PDF is
// painted with QtGui on the offscreen platform). Exit status 0 on success, 2 on failure.
int principalAnexo(int argc, char **argv);
