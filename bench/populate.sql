-- Synthetic large month (March 2013) for the benchmark. {N} is the scale factor: what a month
-- brings grows with it (commitments, payments, journal, bank items, revenue, biddings, contracts,
-- covenants, ...); the structure (units, programmes, allocations, revenue items) stays.
-- Every fifth creditor has an invalid document and every fifth ledger account has no court code,
-- so the error log is large too. Values are derived from the row number: the data is the same on
-- every build.
EXECUTE BLOCK AS
DECLARE I INTEGER;
DECLARE K INTEGER;
DECLARE L INTEGER;
DECLARE C INTEGER;
DECLARE N INTEGER = {N};
DECLARE DIA DATE;
BEGIN
  INSERT INTO CADCLI (MEXER, CLNT1, ENDERE, CGC, CID, EST) VALUES ('2013', 'MUNICIPIO DE TESTE DE CARGA', 'RUA A, 1', '29138369000147', 'TESTE', 'RJ');
  INSERT INTO TABEMPRESA (EMPRESA, NOME, CODAUDESP, NOME_AUTORID, CPF_AUTORID) VALUES (1, 'PREFEITURA', 123, 'RESPONSAVEL', '11144477735');
  -- Funding sources: the last one has no court code.
  I = 0;
  WHILE (I < 10) DO BEGIN
    INSERT INTO FONCODIGO (FONCODIGO, FONCODIGODESC, FONCODIGOTCE)
      VALUES (IIF(:I = 0, '100', IIF(:I = 1, '201', LPAD(300 + :I, 3, '0'))), 'FONTE DE RECURSO ' || :I,
              IIF(:I = 9, NULL, IIF(:I = 0, '100', IIF(:I = 1, '201', LPAD(300 + :I, 3, '0')))));
    I = I + 1;
  END

  -- ---- Structure: bodies, units, programmes, actions, natures, the multi-year plan ----
  I = 0;
  WHILE (I < 20) DO BEGIN
    INSERT INTO TABORGAO (PODER, ORGAO, NOME) VALUES ('2', LPAD(:I, 2, '0'), 'ORGAO ' || :I);
    INSERT INTO TABUNIDADE (PODER, ORGAO, UNIDADE, CODLO, NOME, CODAUDESP)
      VALUES ('2', LPAD(:I, 2, '0'), '01', '02' || LPAD(:I, 2, '0') || '01', 'UNIDADE ' || :I, 100 + :I);
    INSERT INTO CENTROCUSTO (CODCCUSTO, EMPRESA, DESTINO) VALUES (:I + 1, 1, LPAD(:I, 2, '0'));
    I = I + 1;
  END
  INSERT INTO PPA_CADASTRO (CODLEI, ANOINI, ANOFIM) VALUES (1, 2010, 2013);
  I = 0;
  WHILE (I < 30) DO BEGIN
    INSERT INTO TABPROGRAMA (PROGRAMA, NOME, OBJETIVO)
      VALUES (LPAD(:I + 1, 4, '0'), 'PROGRAMA ' || :I, 'OBJETIVO DO PROGRAMA ' || :I || ': ATENDER A POPULACAO DO MUNICIPIO COM SERVICOS DE QUALIDADE');
    INSERT INTO PPA_PROGRAMA (CODPROG, PROGRAMA, CODLEI) VALUES (:I + 1, LPAD(:I + 1, 4, '0'), 1);
    INSERT INTO PPA_METAS (CODMETA, CODPROG, DESCRICAO, INDICER, INDICEF) VALUES (2 * :I + 1, :I + 1, 'INDICADOR A DO PROGRAMA ' || :I, 10.5, 50);
    INSERT INTO PPA_METAS (CODMETA, CODPROG, DESCRICAO, INDICER, INDICEF) VALUES (2 * :I + 2, :I + 1, 'INDICADOR B DO PROGRAMA ' || :I, 20, 75.25);
    I = I + 1;
  END
  I = 0;
  WHILE (I < 500) DO BEGIN
    INSERT INTO TABPROJATIV (PROJATIV, NOME, TIPO) VALUES ('1' || LPAD(:I, 3, '0'), 'PROJETO ' || :I, '1');
    INSERT INTO TABPROJATIV (PROJATIV, NOME, TIPO) VALUES ('2' || LPAD(:I, 3, '0'), 'ATIVIDADE ' || :I, '2');
    INSERT INTO PPA_ACOES (CODPROG, ANO1, ANO2, ANO3, ANO4)
      VALUES (MOD(:I, 30) + 1, 100000, 110000, 120000, 130000);
    I = I + 1;
  END
  I = 0;
  WHILE (I < 90) DO BEGIN
    INSERT INTO TABCATEC (CATEC, NOME) VALUES ('339039' || LPAD(:I, 2, '0'), 'OUTROS SERVICOS DE TERCEIROS ' || :I);
    I = I + 1;
  END
  INSERT INTO TABCATEC (CATEC, NOME) VALUES ('31901100', 'VENCIMENTOS E VANTAGENS FIXAS');

  -- ---- Budget: allocations (a twentieth inserted in the month), budget rows, alterations ----
  I = 0;
  WHILE (I < 1000) DO BEGIN
    INSERT INTO DESDIS (FICHA, EMPRESA, PODER, ORGAO, CODLO, FUNCAO, SUBFUNCAO, PROGRAMA, PROJATIV, ACAO, CATEC, ELEMENTO,
                        FONCODIGO, EXTRA, ESPECIAL, DOTAC, DT_INSERIR)
      VALUES (:I + 1, 1, '2', LPAD(MOD(:I, 20), 2, '0'), '02' || LPAD(MOD(:I, 20), 2, '0') || '01', '04', '122',
              LPAD(MOD(:I, 30) + 1, 4, '0'), IIF(MOD(:I, 3) = 0, '2', '1') || LPAD(MOD(:I, 500), 3, '0'),
              IIF(MOD(:I, 3) = 0, '2', '1') || LPAD(MOD(:I, 500), 3, '0'),
              IIF(MOD(:I, 10) = 5, '31901100', '339039' || LPAD(MOD(:I, 90), 2, '0')), '339039' || LPAD(MOD(:I, 90), 2, '0'),
              IIF(MOD(:I, 2) = 0, '100', '201'), 'N', IIF(MOD(:I, 50) = 7, 'S', 'N'), IIF(MOD(:I, 50) = 7, 0, 100000),
              IIF(MOD(:I, 20) = 0, DATEADD(MOD(:I, 31) DAY TO DATE '2013-03-01'), DATE '2013-01-02'));
    INSERT INTO DESORC (EMPRESA, PODER, CODLO, FUNCAO, SUBFUNCAO, PROGRAMA, PROJATIV, DOTAC)
      VALUES (1, '2', '02' || LPAD(MOD(:I, 20), 2, '0') || '01', '04', '122',
              LPAD(MOD(:I, 30) + 1, 4, '0'), '2' || LPAD(MOD(:I, 500), 3, '0'), 100000);
    I = I + 1;
  END
  -- Allocations of remaining payables (commitments of 2012), processed and not processed.
  I = 0;
  WHILE (I < 50) DO BEGIN
    INSERT INTO DESDIS (FICHA, EMPRESA, PODER, ORGAO, CODLO, FUNCAO, SUBFUNCAO, PROGRAMA, PROJATIV, CATEC, FONCODIGO,
                        EXTRA, DOTAC, RPROC, BALCO)
      VALUES (2001 + :I, 1, '2', LPAD(MOD(:I, 20), 2, '0'), '02' || LPAD(MOD(:I, 20), 2, '0') || '01', '04', '122',
              LPAD(MOD(:I, 30) + 1, 4, '0'), '2' || LPAD(MOD(:I, 500), 3, '0'), '339039' || LPAD(MOD(:I, 90), 2, '0'), '100',
              'N', 0, IIF(MOD(:I, 2) = 0, 'S', 'N'), '3211' || LPAD(:I, 5, '0'));
    I = I + 1;
  END
  I = 0;
  WHILE (I < 20) DO BEGIN
    INSERT INTO CADDECRETO (DECRETO, LEI, DTLAN, DATAPUB, HISTORICO)
      VALUES (LPAD(:I + 1, 3, '0') || '/2013', '1.234/2012', DATEADD(:I DAY TO DATE '2013-03-05'), DATEADD(:I + 1 DAY TO DATE '2013-03-05'),
              'ABRE CREDITO SUPLEMENTAR NO ORCAMENTO VIGENTE, DECRETO ' || :I);
    I = I + 1;
  END
  I = 0;
  WHILE (I < 300 * N) DO BEGIN
    INSERT INTO DESALD (FICHA, IE, DECRETO, DTLAN, VALOR)
      VALUES (MOD(:I * 7, 1000) + 1, MOD(:I, 5) + 1, LPAD(MOD(:I, 20) + 1, 3, '0') || '/2013',
              DATEADD(MOD(:I, 20) DAY TO DATE '2013-03-05'), IIF(MOD(:I, 4) = 1, -1, 1) * (1000 + MOD(:I, 97) * 10));
    I = I + 1;
  END

  -- ---- Revenue: items, allocations, forecast updates, collections ----
  I = 0;
  WHILE (I < 56) DO BEGIN
    K = MOD(:I, 7);
    INSERT INTO RECTAB (CODRE, NOMRE)
      VALUES (DECODE(:K, 0, '11120200', 1, '11130500', 2, '13250000', 3, '17210102', 4, '17240100', 5, '17615000', '97210102')
              || LPAD(:I / 7, 2, '0'), 'RECEITA ' || :I);
    I = I + 1;
  END
  -- Budget revenue allocations (one in ten without court code), withholding accounts (extra-budgetary)
  -- and one allocation per covenant.
  I = 0;
  WHILE (I < 300) DO BEGIN
    K = MOD(:I, 56);
    INSERT INTO RECDIS (FICHA, EMPRESA, CODRE, COD_TCE, EXTRA, TOTOR)
      VALUES (:I + 1, 1, DECODE(MOD(:K, 7), 0, '11120200', 1, '11130500', 2, '13250000', 3, '17210102', 4, '17240100', 5, '17615000', '97210102')
                         || LPAD(:K / 7, 2, '0'),
              IIF(MOD(:I, 10) = 9, NULL,
                  DECODE(MOD(:K, 7), 0, '11120200', 1, '11130500', 2, '13250000', 3, '17210102', 4, '17240100', 5, '17615000', '97210102')),
              'N', IIF(MOD(:K, 7) = 6, -1, 1) * (50000 + MOD(:I, 13) * 1000));
    I = I + 1;
  END
  INSERT INTO RECDIS (FICHA, EMPRESA, CODRE, EXTRA, TOTOR) VALUES (301, 1, '2188110', 'S', 0);
  INSERT INTO RECDIS (FICHA, EMPRESA, CODRE, EXTRA, TOTOR) VALUES (302, 1, '2188120', 'S', 0);
  INSERT INTO RECDIS (FICHA, EMPRESA, CODRE, EXTRA, TOTOR) VALUES (303, 1, '2188130', 'S', 0);
  I = 0;
  WHILE (I < 100 * N) DO BEGIN
    INSERT INTO RECALP (FICHA, DTLAN, VALOR)
      VALUES (MOD(:I * 11, 300) + 1, DATEADD(MOD(:I, 31) DAY TO DATE '2013-03-01'), IIF(MOD(:I, 3) = 2, -1, 1) * (500 + MOD(:I, 41) * 25));
    I = I + 1;
  END
  I = 0;
  WHILE (I < 20000 * N) DO BEGIN
    INSERT INTO RECEIT (FICHA, DTLAN, VAREC, CONTA)
      VALUES (MOD(:I, 300) + 1, DATEADD(MOD(:I, 31) DAY TO DATE '2013-03-01'),
              IIF(MOD(:I, 200) = 199, -15, 100 + MOD(:I, 911)), 'B' || MOD(:I, 200));
    I = I + 1;
  END

  -- ---- Creditors, with certificates for the bidders ----
  -- Valid CNPJ 11.222.333/0001-81 and CPF 111.444.777-35 alternate; every fifth is invalid.
  I = 0;
  WHILE (I < 10000 * N) DO BEGIN
    INSERT INTO DESFOR (CODIF, NOME, INSMF)
      VALUES (:I + 1, 'FORNECEDOR DE TESTE NUMERO ' || :I,
              IIF(MOD(:I, 5) = 4, '123456', IIF(MOD(:I, 2) = 0, '11222333000181', '11144477735')));
    I = I + 1;
  END
  I = 0;
  WHILE (I < 2000) DO BEGIN
    INSERT INTO DESFORCRC (CODIF, TIPOCERT_TCE, DATAEMICRC, DOCNUMCRC, DATAFIM, DESCCERTIDAO)
      VALUES (:I + 1, '01', DATE '2013-02-01', 'CND ' || :I, DATE '2013-08-01', 'CERTIDAO NEGATIVA DE DEBITOS - INSS');
    INSERT INTO DESFORCRC (CODIF, TIPOCERT_TCE, DATAEMICRC, DOCNUMCRC, DATAFIM, DESCCERTIDAO)
      VALUES (:I + 1, '05', DATE '2013-02-15', 'CRF ' || :I, DATE '2013-05-15', 'CERTIFICADO DE REGULARIDADE DO FGTS');
    I = I + 1;
  END
  I = 0;
  WHILE (I < 50) DO BEGIN
    INSERT INTO CADFISCAL (CODIGO, NOME, CREA, CPF) VALUES ('F' || LPAD(:I, 3, '0'), 'FISCAL DE OBRA ' || :I, LPAD(:I, 6, '0') || '/D-RJ', '11144477735');
    I = I + 1;
  END

  -- ---- Purchasing: products, biddings (one in five judged by lot), waivers ----
  I = 0;
  WHILE (I < 2000) DO BEGIN
    INSERT INTO CADEST (CADPRO, DISC1, UNID1, DISCR)
      VALUES ('P' || LPAD(:I, 6, '0'), 'PRODUTO DE TESTE ' || :I, IIF(MOD(:I, 2) = 0, 'UN', 'KG'), 'DESCRICAO DETALHADA DO PRODUTO ' || :I);
    I = I + 1;
  END
  -- Each bidding: ten items, three bidders (the first wins), two publications.
  I = 0;
  WHILE (I < 200 * N) DO BEGIN
    DIA = DATEADD(MOD(:I, 31) DAY TO DATE '2013-03-01');
    INSERT INTO CADLIC (NUMLIC, PROCLIC, NUMPRO, ANO, MODLIC, DISCR, DISCR7, DATAE, DTPUB, NOMPUBL, NROPUBL, DTENC, DTADJ, DTHOM,
                        VALOR, EMPRESA, COMP)
      VALUES (:I + 1, LPAD(:I + 1, 6, '0') || '/13', :I + 1, '2013',
              DECODE(MOD(:I, 8), 0, 'CON4', 1, 'CON7', 2, 'CCO2', 3, 'CCO5', 4, 'TOM3', 5, 'TOM6', 6, 'PP01', 'PE01'),
              'AQUISICAO DE MATERIAIS E CONTRATACAO DE SERVICOS PARA AS SECRETARIAS MUNICIPAIS, PROCESSO ' || :I,
              IIF(MOD(:I, 5) = 0, 'Menor Preco Global', 'Menor Preco Unitario'), DATEADD(-20 DAY TO :DIA), :DIA,
              'DIARIO OFICIAL DO MUNICIPIO', 'DOM ' || :I, :DIA, :DIA, :DIA, 50000 + MOD(:I, 100) * 100, 1, 3);
    K = 0;
    WHILE (K < 3) DO BEGIN
      C = MOD(:I * 3 + :K, 2000) + 1;
      INSERT INTO PROLIC (NUMLIC, CODIF, NOME, STATUS)
        VALUES (:I + 1, :C, 'FORNECEDOR DE TESTE NUMERO ' || (:C - 1), IIF(:K = 0, 'A', 'D'));
      IF (MOD(:I, 5) = 0) THEN BEGIN
        INSERT INTO CADPRO_FINAL (NUMLIC, ULT_SESSAO, CODIF, ITEMP, VATOF) VALUES (:I + 1, 1, :C, 1, 25000 + :K * 1000);
        INSERT INTO CADPRO_FINAL (NUMLIC, ULT_SESSAO, CODIF, ITEMP, VATOF) VALUES (:I + 1, 1, :C, 2, 15000 + :K * 1000);
      END
      L = 0;
      WHILE (L < 10) DO BEGIN
        INSERT INTO CADPRO (NUMLIC, CADPRO, ITEM, ITEMP, CODIF, ULT_SESSAO, CODCCUSTO, FICHA, QUAN1, VAUN1, SUBEM)
          VALUES (:I + 1, 'P' || LPAD(MOD(:I * 10 + :L, 2000), 6, '0'), :L + 1,
                  IIF(MOD(:I, 5) = 0, 1 + :L / 5, NULL), :C, 1, MOD(:I, 20) + 1, MOD(:I, 1000) + 1,
                  10 + :L, 12.5 + :K, IIF(:K = 0, 1, 0));
        L = L + 1;
      END
      K = K + 1;
    END
    IF (MOD(:I, 5) = 0) THEN BEGIN
      INSERT INTO CADLOTELIC (NUMLIC, LOTELIC, DESCR) VALUES (:I + 1, '00000001', 'LOTE 1 DA LICITACAO ' || :I);
      INSERT INTO CADLOTELIC (NUMLIC, LOTELIC, DESCR) VALUES (:I + 1, '00000002', 'LOTE 2 DA LICITACAO ' || :I);
    END
    INSERT INTO PUBLICLIC (NUMLIC, DTPUB, TIPOPUBL) VALUES (:I + 1, DATEADD(-20 DAY TO :DIA), 'DIARIO OFICIAL DO MUNICIPIO');
    INSERT INTO PUBLICLIC (NUMLIC, DTPUB, TIPOPUBL) VALUES (:I + 1, DATEADD(-19 DAY TO :DIA), 'JORNAL DE GRANDE CIRCULACAO');
    I = I + 1;
  END
  -- Waivers and non-enforceabilities of the purchasing module: one supplier, two items.
  I = 0;
  WHILE (I < 40 * N) DO BEGIN
    DIA = DATEADD(MOD(:I, 31) DAY TO DATE '2013-03-01');
    C = MOD(:I * 7, 2000) + 1;
    INSERT INTO CADLIC (NUMLIC, PROCLIC, NUMPRO, ANO, MODLIC, DISCR, DISCR7, DATAE, DTENC, DTADJ, DTHOM, DTREAL, VALOR, EMPRESA,
                        COMP, INCISO_TCE)
      VALUES (100001 + :I, 'D' || LPAD(:I + 1, 5, '0') || '/13', :I + 1, '2013', IIF(MOD(:I, 4) = 3, 'INE9', 'DIS1'),
              'AQUISICAO EMERGENCIAL, PROCESSO ' || :I, 'Menor Preco Unitario', :DIA, :DIA, :DIA, :DIA, :DIA, 7000 + :I, 1, 3,
              IIF(MOD(:I, 4) = 3, '31 - INEXIGIVEL, ART. 25, INCISO III', '02 - DISPENSAVEL, ART. 24, INCISO II'));
    INSERT INTO PROLIC (NUMLIC, CODIF, NOME, STATUS) VALUES (100001 + :I, :C, 'FORNECEDOR DE TESTE NUMERO ' || (:C - 1), 'A');
    INSERT INTO CADPRO (NUMLIC, CADPRO, ITEM, CODIF, ULT_SESSAO, CODCCUSTO, FICHA, QUAN1, VAUN1, SUBEM)
      VALUES (100001 + :I, 'P' || LPAD(MOD(:I, 2000), 6, '0'), 1, :C, 1, MOD(:I, 20) + 1, MOD(:I, 1000) + 1, 100, 35, 1);
    INSERT INTO CADPRO (NUMLIC, CADPRO, ITEM, CODIF, ULT_SESSAO, CODCCUSTO, FICHA, QUAN1, VAUN1, SUBEM)
      VALUES (100001 + :I, 'P' || LPAD(MOD(:I + 1, 2000), 6, '0'), 2, :C, 1, MOD(:I, 20) + 1, MOD(:I, 1000) + 1, 100, 35, 1);
    INSERT INTO PUBLICLIC (NUMLIC, DTPUB, TIPOPUBL) VALUES (100001 + :I, :DIA, 'QUADRO DE AVISOS DA PREFEITURA');
    I = I + 1;
  END
  -- The waiver register of entities without the purchasing module.
  I = 0;
  WHILE (I < 20 * N) DO BEGIN
    INSERT INTO DISPINEX (CODIGO, NUMDISP, MODALIDADE, DT_INICIO, OBJETO, BALSE_LEGAL, VALOR, DT_PUBL, VEIC_PUBL, CPF_RESP, DT_RETIF, EMPRESA)
      VALUES (:I + 1, LPAD(:I + 1, 4, '0') || '/13', '05', DATEADD(MOD(:I, 31) DAY TO DATE '2013-03-01'),
              'AQUISICAO DE PEQUENO VALOR ' || :I, '02 - DISPENSAVEL, ART. 24, INC. II', 1500 + :I,
              DATEADD(MOD(:I, 31) DAY TO DATE '2013-03-01'), 'MURAL DA PREFEITURA', '11144477735', DATEADD(MOD(:I, 31) DAY TO DATE '2013-03-01'), 1);
    INSERT INTO PARTDISP (CODIGO, ITEM, CODIF, CADPRO, QUANT, VALOR_TOTAL) VALUES (:I + 1, 1, MOD(:I, 2000) + 1, 'P000001', 10, 1000);
    INSERT INTO PARTDISP (CODIGO, ITEM, CODIF, CADPRO, QUANT, VALOR_TOTAL) VALUES (:I + 1, 2, MOD(:I + 1, 2000) + 1, 'P000002', 5, 500 + :I);
    I = I + 1;
  END

  -- ---- Contracts (a third starting in the month) and covenants of the month ----
  I = 0;
  WHILE (I < 300 * N) DO BEGIN
    INSERT INTO CONTRATOS (CODIGO, EMPRESA, NPROLI, OBJETO, CODIF, DTASSI, VIGENI, VIGENF, VEICPUB, DTPUBL, VALCON, TIPOCO, FLEGAL)
      VALUES ('CT' || LPAD(:I, 6, '0'), 1, LPAD(MOD(:I, 200 * :N) + 1, 6, '0') || '/13',
              'FORNECIMENTO PARCELADO DE MATERIAIS E PRESTACAO DE SERVICOS, CONTRATO ' || :I, MOD(:I * 3, 2000) + 1,
              IIF(MOD(:I, 3) = 0, DATEADD(MOD(:I, 31) DAY TO DATE '2013-03-01'), DATE '2012-10-01'),
              IIF(MOD(:I, 3) = 0, DATEADD(MOD(:I, 31) DAY TO DATE '2013-03-01'), DATE '2012-10-05'), DATE '2013-12-31',
              'DIARIO OFICIAL DO MUNICIPIO', DATE '2013-03-01', 100000 + MOD(:I, 50) * 1000, MOD(:I, 8) + 1, 'LEI 8.666/93');
    I = I + 1;
  END
  I = 0;
  WHILE (I < 50 * N) DO BEGIN
    INSERT INTO CONTRATOSADITAMENTO (CONTRATO, TERMO, DESCRICAO, DTLAN, DATAENCERRAMENTO, VALOR)
      VALUES ('CT' || LPAD(:I * 5, 6, '0'), '01', 'PRORROGACAO DE PRAZO E ACRESCIMO DE VALOR DO CONTRATO ' || :I,
              DATEADD(MOD(:I, 31) DAY TO DATE '2013-03-01'), DATE '2014-06-30', 5000 + :I);
    I = I + 1;
  END
  I = 0;
  WHILE (I < 30 * N) DO BEGIN
    INSERT INTO CADCONV (CONVENIO, NUMCONV, NOME, ESPECIF, CODIF, DATA, DTVENC, LEGISLACAONUM, VALOR, DTPUB, VINGRUPO, VINCODIGO, FONCODIGO)
      VALUES (:I + 1, LPAD(:I + 1, 3, '0') || '/2013', 'CONCEDENTE', 'CONVENIO PARA EXECUCAO DE PROGRAMA MUNICIPAL ' || :I,
              MOD(:I, 2000) + 1, DATEADD(MOD(:I, 31) DAY TO DATE '2013-03-01'), DATE '2013-12-31', 'LEI MUNICIPAL ' || :I,
              120000 + :I * 100, DATEADD(MOD(:I, 31) DAY TO DATE '2013-03-01'), LPAD(:I / 1000, 3, '0'), LPAD(MOD(:I, 1000), 3, '0'), '100');
    INSERT INTO RECDIS (FICHA, EMPRESA, CODRE, COD_TCE, EXTRA, VINGRUPO, VINCODIGO, TOTOR)
      VALUES (1001 + :I, 1, '1761500000', '17615000', 'N', LPAD(:I / 1000, 3, '0'), LPAD(MOD(:I, 1000), 3, '0'), 120000);
    IF (MOD(:I, 3) = 0) THEN
      INSERT INTO CADCONVADITAMENTO (CONVENIO, TERMO, DESCRICAO, DTLAN, DATAENCERRAMENTO, VALOR)
        VALUES (:I + 1, '01', 'ADITIVO DE VALOR DO CONVENIO ' || :I, DATEADD(MOD(:I, 31) DAY TO DATE '2013-03-01'), DATE '2014-03-31', 20000);
    I = I + 1;
  END

  -- ---- Commitments, each with three liquidation/payment rows; the first paid from two bank accounts.
  -- One in ten is personnel expense, one in ten draws on a contract, one in four names its bidding,
  -- one in a hundred rests on a waiver; half have an invoice.
  I = 0;
  WHILE (I < 50000 * N) DO BEGIN
    DIA = DATEADD(MOD(:I, 31) DAY TO DATE '2013-03-01');
    INSERT INTO DESPES (PKEMP, NEMPG, FICHA, CODIF, DATAE, VADEM, PRODU, TPEM, SUBEM, CATEC, PROCLIC, CONTRATO, LICIT, INCISO, PROC,
                        VINGRUPO, VINCODIGO)
      VALUES (:I + 1, :I + 1, MOD(:I, 1000) + 1, MOD(:I * 7, 10000 * :N) + 1, :DIA,
              1000 + MOD(:I, 997) + 0.25, 'AQUISICAO DE MATERIAL DE CONSUMO PARA A SECRETARIA, CONFORME PROCESSO ' || :I,
              IIF(MOD(:I, 3) = 0, 'OR', IIF(MOD(:I, 3) = 1, 'GL', 'ES')), 0,
              IIF(MOD(:I, 10) = 5, '3.1.90.11.00', '339039' || LPAD(MOD(:I, 90), 2, '0')),
              IIF(MOD(:I, 4) = 1, LPAD(MOD(:I, 200 * :N) + 1, 6, '0') || '/13', NULL),
              IIF(MOD(:I, 10) = 0, 'CT' || LPAD(MOD(:I / 10, 300 * :N), 6, '0'), NULL),
              IIF(MOD(:I, 100) = 99, 'DISPENSA', NULL), IIF(MOD(:I, 100) = 99, '24II', NULL), IIF(MOD(:I, 100) = 99, 'PROC' || :I, NULL),
              IIF(MOD(:I, 500) = 3, LPAD(MOD(:I / 500, 30 * :N) / 1000, 3, '0'), NULL),
              IIF(MOD(:I, 500) = 3, LPAD(MOD(MOD(:I / 500, 30 * :N), 1000), 3, '0'), NULL));
    INSERT INTO DESSUB (PKEMP, NUMSUB, DTLIQ, VALIQ, DTPAG, VAPAG, DESCO, ORDPG)
      VALUES (:I + 1, 1, :DIA, 300, :DIA, 300, 0, 'OP' || :I || 'A');
    INSERT INTO DESSUB (PKEMP, NUMSUB, DTLIQ, VALIQ, DTPAG, VAPAG, DESCO, ORDPG)
      VALUES (:I + 1, 2, :DIA, 300, :DIA, 300, 10, 'OP' || :I || 'B');
    INSERT INTO DESSUB (PKEMP, NUMSUB, DTLIQ, VALIQ, DTPAG, VAPAG, DESCO, ORDPG)
      VALUES (:I + 1, 3, :DIA, 400.25, :DIA, 400.25, 0, 'OP' || :I || 'C');
    INSERT INTO RATEIO_PAGAMENTO (PKEMP, NEMPG, NUMSUB, ORDPG, DTLAN, CONTA, CHEQN, VALOR)
      VALUES (:I + 1, :I + 1, 1, 'OP' || :I || 'A', :DIA, 'B' || MOD(:I, 200), LPAD(:I, 6, '0'), 200);
    INSERT INTO RATEIO_PAGAMENTO (PKEMP, NEMPG, NUMSUB, ORDPG, DTLAN, CONTA, CHEQN, VALOR)
      VALUES (:I + 1, :I + 1, 1, 'OP' || :I || 'A', :DIA, 'B' || MOD(:I + 1, 200), LPAD(:I, 6, '0'), 100);
    IF (MOD(:I, 2) = 0) THEN
      INSERT INTO NOTA (PKEMP, NOTA, SERIE, DTLAN, VALOR)
        VALUES (:I + 1, LPAD(:I + 1, 12, '0'), '1', :DIA, IIF(MOD(:I, 1000) = 998, NULL, 1000 + MOD(:I, 997) + 0.25));
    -- Amounts withheld from every fifth payment (INSS, ISS, IRRF in turn).
    IF (MOD(:I, 5) = 3) THEN
      INSERT INTO RECEIT (FICHA, DTLAN, VAREC, PKEMP, CONTA)
        VALUES (301 + MOD(:I / 5, 3), :DIA, 30 + MOD(:I, 7), :I + 1, 'RET' || MOD(:I / 5, 3));
    -- Daily allowances and travel tickets, as details of the commitment.
    IF (MOD(:I, 50) = 7) THEN
      INSERT INTO DESPESAD (PKEMP, TIPO, DTPRESTACAO, MATRICULA, NOMESERV, MOTIVO, DATASAI, HORASAI, DATACHE, HORACHE)
        VALUES (:I + 1, 'D', :DIA, LPAD(MOD(:I, 3000), 5, '0'), 'SERVIDOR ' || MOD(:I, 3000),
                'PARTICIPACAO EM CURSO DE CAPACITACAO NA CAPITAL DO ESTADO', :DIA, '06:30:00', :DIA, '18:45:00');
    IF (MOD(:I, 100) = 17) THEN
      INSERT INTO DESPESAD (PKEMP, TIPO, NUMBILH, CNPJEMI, NOMEEMI, DATABILH, MOTIVO, DESTINO, DATASAI, HORASAI, DATACHE, HORACHE,
                            MATRICULA, NOMESERV, VALORBILH)
        VALUES (:I + 1, 'V', LPAD(:I, 9, '0'), '11222333000181', 'VIACAO TESTE LTDA', :DIA, 'DESLOCAMENTO PARA CURSO',
                'RIO DE JANEIRO - RJ', :DIA, '06:30:00', :DIA, '09:10:00', LPAD(MOD(:I, 3000), 5, '0'), 'SERVIDOR ' || MOD(:I, 3000), 90);
    I = I + 1;
  END
  -- Reversals of commitments of the month.
  I = 0;
  WHILE (I < 2000 * N) DO BEGIN
    INSERT INTO DESPES (PKEMP, NEMPG, FICHA, CODIF, DATAE, VADEM, PRODU, TPEM, CATEC, PKEMPA)
      SELECT 5000001 + :I, D.NEMPG, D.FICHA, D.CODIF, DATEADD(1 DAY TO D.DATAE), -100, 'ANULACAO PARCIAL DO EMPENHO ' || D.NEMPG,
             D.TPEM, D.CATEC, D.PKEMP
      FROM DESPES D WHERE D.PKEMP = :I * 25 + 2;
    I = I + 1;
  END
  -- Remaining payables: commitments of 2012 paid in the month, and cancellations of others.
  I = 0;
  WHILE (I < 2000 * N) DO BEGIN
    INSERT INTO DESPES (PKEMP, NEMPG, FICHA, CODIF, DATAE, VADEM, PRODU, TPEM, CATEC, DTLIQ)
      VALUES (6000001 + :I, 900000 + :I, 2001 + MOD(:I, 50), MOD(:I * 13, 10000 * :N) + 1,
              DATEADD(MOD(:I, 180) DAY TO DATE '2012-06-01'), 5000, 'SERVICOS PRESTADOS EM 2012, PROCESSO ' || :I, 'OR',
              '33903900', DATE '2012-12-20');
    INSERT INTO DESSUB (PKEMP, NUMSUB, DTLIQ, VALIQ, DTPAG, VAPAG, DESCO, ORDPG)
      VALUES (6000001 + :I, 1, DATE '2012-12-20', 5000, DATEADD(MOD(:I, 31) DAY TO DATE '2013-03-01'), 5000, 0, 'RP' || :I);
    I = I + 1;
  END
  I = 0;
  WHILE (I < 500 * N) DO BEGIN
    INSERT INTO DESPES (PKEMP, NEMPG, FICHA, CODIF, DATAE, VADEM, PRODU, TPEM, CATEC)
      VALUES (7000001 + :I, 950000 + :I, 2001 + MOD(:I, 50), MOD(:I * 17, 10000 * :N) + 1, DATEADD(MOD(:I, 31) DAY TO DATE '2013-03-01'),
              -2500, 'CANCELAMENTO DE RESTOS A PAGAR ' || :I, 'OR', '33903900');
    I = I + 1;
  END

  -- ---- Bank accounts and the ledger: 5000 accounts per scale unit, one in five without court code.
  I = 0;
  WHILE (I < 200) DO BEGIN
    INSERT INTO DESCON (CONTA, EMPRESA, BANCO, AGENCIA, CONTAC, RECUR, BALCO, BALCO_TCE, FONCODIGO, TIPO)
      VALUES ('B' || :I, 1, '001', LPAD(MOD(:I, 50), 4, '0'), LPAD(:I, 8, '0'), 'CONTA MOVIMENTO ' || :I,
              '11111' || LPAD(:I, 4, '0'), '11111' || LPAD(:I, 4, '0'), '100', 'B');
    I = I + 1;
  END
  I = 0;
  WHILE (I < 3) DO BEGIN
    INSERT INTO DESCON (CONTA, EMPRESA, RECUR, BALCO, BALCO_TCE, FONCODIGO, TIPO)
      VALUES ('RET' || :I, 1, 'CONSIGNACAO RETIDA ' || :I, '2' || LPAD(300 + :I, 8, '0'), '2' || LPAD(300 + :I, 8, '0'), '100', 'E');
    I = I + 1;
  END
  I = 0;
  WHILE (I < 5000 * N) DO BEGIN
    INSERT INTO CONPLA_TCE (BALCO, TITCO, CODIGO_TCE, D_C, TIPO)
      VALUES (IIF(:I < 200, '11111' || LPAD(:I, 4, '0'), '2' || LPAD(:I, 8, '0')), 'CONTA CONTABIL ' || :I,
              IIF(MOD(:I, 5) = 4, NULL, IIF(:I < 200, '111110100', '2' || LPAD(MOD(:I, 1000), 8, '0'))), IIF(MOD(:I, 2) = 0, 'D', 'C'), 'A');
    I = I + 1;
  END
  I = 0;
  WHILE (I < 500000 * N) DO BEGIN
    INSERT INTO CONDIA_TCE (SEQUENCIA, BALCO, CONTA, UG, DATAE, IE, DEBIT, CREDI)
      VALUES (:I + 1, IIF(MOD(:I, 10) = 0, '11111' || LPAD(MOD(:I, 200), 4, '0'), '2' || LPAD(MOD(:I, 5000 * :N), 8, '0')),
              IIF(MOD(:I, 10) = 0, 'B' || MOD(:I, 200), NULL), 1,
              DATEADD(MOD(:I, 31) DAY TO DATE '2013-03-01'), IIF(MOD(:I, 50) = 0, 1, 10),
              IIF(MOD(:I, 2) = 0, 10 + MOD(:I, 1000), 0), IIF(MOD(:I, 2) = 1, 10 + MOD(:I, 1000), 0));
    I = I + 1;
  END
  -- Bank items: half on the ledger side, half on the statement side; a third reconciled in the month,
  -- and one in ten of each side recorded in February and reconciled in March (regularisations).
  I = 0;
  WHILE (I < 10000 * N) DO BEGIN
    INSERT INTO ORDCAI (CONTA, DTLAN, CHEQN, NOME, DTCONCILIA, DEBIT, CREDI)
      VALUES ('B' || MOD(:I, 200),
              IIF(MOD(:I, 10) = 5, DATEADD(MOD(:I, 28) DAY TO DATE '2013-02-01'), DATEADD(MOD(:I, 31) DAY TO DATE '2013-03-01')),
              LPAD(:I, 6, '0'), 'ITEM ' || :I,
              IIF(MOD(:I, 10) = 5, DATEADD(MOD(:I, 31) DAY TO DATE '2013-03-01'), IIF(MOD(:I, 3) = 0, DATE '2013-03-31', NULL)),
              IIF(MOD(:I, 2) = 0, 50, 0), IIF(MOD(:I, 2) = 1, 50, 0));
    INSERT INTO ORDCAIBANCO (CONTA, DTCONCILIA, DTCONTABILIZADO, CHEQN, NOME, DEBIT, CREDI)
      VALUES ('B' || MOD(:I, 200),
              IIF(MOD(:I, 10) = 5, DATEADD(MOD(:I, 31) DAY TO DATE '2013-03-01'), IIF(MOD(:I, 3) = 0, DATE '2013-03-31', NULL)),
              IIF(MOD(:I, 10) = 5, DATEADD(MOD(:I, 28) DAY TO DATE '2013-02-01'), DATEADD(MOD(:I, 31) DAY TO DATE '2013-03-01')),
              LPAD(:I, 6, '0'), 'EXTRATO ' || :I, IIF(MOD(:I, 2) = 0, 70, 0), IIF(MOD(:I, 2) = 1, 70, 0));
    I = I + 1;
  END
END
