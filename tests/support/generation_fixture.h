// A generation run ready to go on a fresh test database: exercise 2013, March, entity 1, an
// output folder, the sample court parameter files, and only the files a test asks for ticked.
#pragma once

#include "app/database.h"
#include "generation/generator.h"
#include "recording_prompter.h"
#include "test_db.h"

#include <QStringList>
#include <gtest/gtest.h>
#include <memory>

class GeracaoTeste : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Fills CADCLI (exercise 2013), entity 1 with its court unit, and one journal entry in March
    // so the ledger check passes. Tests add what their files need.
    void dadosBasicos();
    // Connects the data module and opens the generator (the window's FormShow); `observador`, when
    // given, is told what the run does.
    void abre(GeracaoObserver *observador = nullptr);
    // Runs only the given writers (the frame of the run without the run's checks), as the run does.
    void executaSomente(const QStringList &arquivos, std::initializer_list<Escritor> escritores);
    // Lines of an output file, decoded from Windows-1252, without their CR LF.
    QStringList linhas(const QString &arquivo) const;
    QString caminhoSaida(const QString &arquivo) const { return saida + arquivo; }

    std::unique_ptr<TestDb> banco;
    RecordingPrompter prompter;
    std::unique_ptr<Tdm> dm;
    std::unique_ptr<GeradorSigfis> g;
    QString saida;
};

// Expected record lines are written in tests as field lists; this joins them.
QString campos(std::initializer_list<QString> partes);
